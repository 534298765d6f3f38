// What the main window's status line shows: its standing text, a note kept as long as it
// holds (the parts left out of playback), and short notes that stand for a few seconds in
// front of both.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QLineEdit;

class StatusNotes : public QObject {
public:
    static constexpr int shortNoteMs = 4000;

    explicit StatusNotes(QLineEdit *line, int noteMs = shortNoteMs);

    void setStanding(const QString &text);
    // Empty: none.
    void setKept(const QString &text);
    // A later note replaces an earlier one and stands its full time.
    void tell(const QString &text);

private:
    void show();

    QLineEdit *m_line;
    QString m_standing;
    QString m_kept;
    QString m_note;
    QTimer m_noteTimer;
};
