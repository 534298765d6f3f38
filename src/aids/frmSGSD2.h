// The template wizard's parts page "初期設定": the song's title, tempo and key adjustment and
// the settings of parts A to O and the drum part, with an instrument audition panel beside
// them. "完了" appends the song skeleton to the edit buffer; closing it appends nothing.
#pragma once

#include "aids/TemplateText.h"

#include <QDialog>

#include <array>

class EditBuffer;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class InstrumentPanel;

class frmSGSD2 : public QDialog {
    Q_OBJECT

public:
    // Loads the page: opens the audition channel (with its failure path), shows the first
    // page's title and artist as the song title, fills the instrument list.
    frmSGSD2(EditBuffer &buffer, QPlainTextEdit &scratch, const QString &title,
             const QString &artist, QWidget *parent = nullptr);

    // What the fields and rows hold now.
    TemplateValues values() const;

public slots:
    void showKeyHelp();
    void finish();

protected:
    // Every way of closing ends here: the channel is closed before the page goes.
    void done(int result) override;

private:
    struct RowControls {
        QCheckBox *tick = nullptr;
        std::array<QLineEdit *, 6> texts{}; // program, pan, reverb, modulation, chorus, volume
    };

    void buildControls();
    QGridLayout *buildRows();
    void showValues(const TemplateValues &values);

    EditBuffer &m_buffer;
    QPlainTextEdit &m_scratch;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_tempo = nullptr;
    QLineEdit *m_key = nullptr;
    std::array<RowControls, TemplateValues::rowCount> m_rows;
    QPushButton *m_keyHelp = nullptr;
    QPushButton *m_finish = nullptr;
    InstrumentPanel *m_audition = nullptr;
};
