// The display colour dialog: the nine colours of tag colouring, each with a swatch and a
// "変更" button, a live preview, and OK storing them in section "QUILL-Color".
#pragma once

#include <QColor>
#include <QDialog>

#include "platform/SettingsKeys.h"

#include <array>

class EditBuffer;
class QFrame;
class QTimer;

class frmColor : public QDialog {
    Q_OBJECT

public:
    explicit frmColor(QWidget *parent = nullptr);

    static constexpr int rowCount = settings::keys::colourCount;

signals:
    // All nine keys are written; the document is to be recoloured before the dialog closes.
    void coloursApplied();

public slots:
    // Paints the preview from the swatches; the 500 ms timer runs it.
    void refreshPreview();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void saveAndClose();

private:
    void buildControls();
    void changeSwatch(int index);
    void setSwatch(int index, const QColor &colour);

    std::array<QColor, rowCount> m_colours;
    std::array<QFrame *, rowCount> m_swatches{};
    EditBuffer *m_preview = nullptr;
    QTimer *m_previewTimer = nullptr;
};
