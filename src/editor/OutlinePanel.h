// The side panel "目次": the song's outline as a list that follows the text once typing
// pauses (each edit only restarts a timer, so a key costs nothing here), and a click or Enter
// on an entry moves the caret to its line.
#pragma once

#include "editor/SongOutline.h"

#include <QDockWidget>
#include <QTimer>

class EditorText;
class QListWidget;
class QListWidgetItem;

class OutlinePanel : public QDockWidget {
    Q_OBJECT

public:
    // How long typing pauses before the list follows.
    static constexpr int pauseMs = 300;

    explicit OutlinePanel(EditorText &text, QWidget *parent = nullptr);

    const QList<OutlineEntry> &entries() const { return m_entries; }
    // Reads the text now instead of after the pause.
    void refresh();

signals:
    // The user closed the panel with its own button.
    void closedByUser();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void textEdited();
    void jumpTo(QListWidgetItem *item);

    EditorText &m_text;
    QListWidget *m_list;
    QTimer m_pause;
    QList<OutlineEntry> m_entries;
};
