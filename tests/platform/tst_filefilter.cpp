// Windows file-dialog filters turned into Qt name filters.
#include "platform/FileFilter.h"

#include <QtTest>

// Feeds filter strings of the form description|patterns|description|patterns to toQtNameFilters
// and compares the resulting list, including pairs with a part missing.
class tst_filefilter : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

void tst_filefilter::convert_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("qt");

    QTest::newRow("empty") << "" << QStringList{};
    // The pattern *.* becomes a bare * because in Qt *.* would miss names without a dot.
    QTest::newRow("two pairs") << "Desc(*.mus)|*.mus|All(*.*)|*.*"
                               << QStringList{"Desc(*.mus) (*.mus)", "All(*.*) (*)"};
    QTest::newRow("several patterns") << "MUSE|*.mus; *.txt" << QStringList{"MUSE (*.mus *.txt)"};
    QTest::newRow("one file name") << "Museソフトウェア本体(Muse.exe)|Muse.exe"
                                   << QStringList{"Museソフトウェア本体(Muse.exe) (Muse.exe)"};
    QTest::newRow("description without pattern is dropped") << "A|*.a|B" << QStringList{"A (*.a)"};
    // Splits into A, nothing, B and *.b: the empty part still counts as A's pattern, so B keeps
    // its own.
    QTest::newRow("empty pattern is dropped") << "A||B|*.b" << QStringList{"B (*.b)"};
    QTest::newRow("empty description") << "|*.lzh" << QStringList{"*.lzh (*.lzh)"};
}

void tst_filefilter::convert()
{
    QFETCH(QString, windows);
    QFETCH(QStringList, qt);
    QCOMPARE(platform::toQtNameFilters(windows), qt);
}

QTEST_GUILESS_MAIN(tst_filefilter)
#include "tst_filefilter.moc"
