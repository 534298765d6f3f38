// Tests of the status line's texts: a short note stands in front of the kept note and the
// standing text for its time, then the line shows what stands behind it again.
#include "app/StatusNotes.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class tst_statusnotes : public QObject {
    Q_OBJECT

private slots:
    void shortNoteStandsInFrontForItsTime();
};

void tst_statusnotes::shortNoteStandsInFrontForItsTime()
{
    QLineEdit line;
    constexpr int noteMs = 300;
    StatusNotes notes(&line, noteMs);
    notes.setStanding(QStringLiteral(" -Quillnote- Ver2.10"));
    QCOMPARE(line.text(), QStringLiteral(" -Quillnote- Ver2.10"));

    notes.tell(QStringLiteral("8 行目から再生"));
    QCOMPARE(line.text(), QStringLiteral("8 行目から再生"));
    // A kept note that comes meanwhile waits behind the short one.
    notes.setKept(QStringLiteral("ミュート: B"));
    QCOMPARE(line.text(), QStringLiteral("8 行目から再生"));
    QTRY_COMPARE_WITH_TIMEOUT(line.text(), QStringLiteral("ミュート: B"), 30000);

    QElapsedTimer shown;
    shown.start();
    notes.tell(QStringLiteral("3 行目から再生"));
    QTRY_COMPARE_WITH_TIMEOUT(line.text(), QStringLiteral("ミュート: B"), 30000);
    QVERIFY(shown.elapsed() >= noteMs);

    notes.setKept(QString());
    QCOMPARE(line.text(), QStringLiteral(" -Quillnote- Ver2.10"));
}

QTEST_MAIN(tst_statusnotes)
#include "tst_statusnotes.moc"
