// Windows file-dialog filters turned into Qt name filters.
#include "core/FileFilter.h"

#include <QtTest>

// Converts filter strings made of description and pattern pairs, separated by bars, and checks two
// results: the Qt name filters and the suffix belonging to each. Both functions take the same
// string and must drop the same incomplete pairs, because the lists are matched by index.
class tst_filefilter : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void suffixes_data();
    void suffixes();
};

void tst_filefilter::convert_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("qt");

    QTest::newRow("empty") << "" << QStringList{};
    // In Windows *.* stands for every file, also one without a dot, so it has to become a plain *
    // in the filter but stay as written in the description.
    QTest::newRow("two pairs") << "Desc(*.mus)|*.mus|All(*.*)|*.*"
                               << QStringList{"Desc(*.mus) (*.mus)", "All(*.*) (*)"};
    QTest::newRow("several patterns") << "MUSE|*.mus; *.txt" << QStringList{"MUSE (*.mus *.txt)"};
    QTest::newRow("one file name") << "Museソフトウェア本体(Muse.exe)|Muse.exe"
                                   << QStringList{"Museソフトウェア本体(Muse.exe) (Muse.exe)"};
    QTest::newRow("description without pattern is dropped") << "A|*.a|B" << QStringList{"A (*.a)"};
    // The pairs are A with an empty pattern and B with *.b. Dropping the first must not shift B
    // out of its place.
    QTest::newRow("empty pattern is dropped") << "A||B|*.b" << QStringList{"B (*.b)"};
    // Without a description the pattern itself serves as one, so the entry is not blank.
    QTest::newRow("empty description") << "|*.lzh" << QStringList{"*.lzh (*.lzh)"};
}

void tst_filefilter::convert()
{
    QFETCH(QString, windows);
    QFETCH(QStringList, qt);
    QCOMPARE(core::toQtNameFilters(windows), qt);
}

// One suffix per Qt filter, so the dialog's chosen filter finds its own.
void tst_filefilter::suffixes_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QStringList>("suffixes");

    QTest::newRow("save filter") << "MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt" << QStringList{"mus", "txt"};
    // The empty string keeps the place of the second filter; leaving it out would break the match
    // by index.
    QTest::newRow("every file gives none") << "A|*.a|All Files(*.*)|*.*" << QStringList{"a", ""};
    QTest::newRow("first of several patterns") << "MUSE|*.mus; *.txt" << QStringList{"mus"};
    // Muse.exe is a complete file name without a wildcard, so exe is not taken as a suffix to add.
    QTest::newRow("file name pattern gives none") << "Player(Muse.exe)|Muse.exe" << QStringList{""};
    QTest::newRow("wildcard in the extension gives none") << "Any|*.m?s" << QStringList{""};
    QTest::newRow("dropped pairs keep the rest in step") << "A||B|*.b" << QStringList{"b"};
}

void tst_filefilter::suffixes()
{
    QFETCH(QString, windows);
    QFETCH(QStringList, suffixes);
    QCOMPARE(core::filterSuffixes(windows), suffixes);
    // Equal sizes for every row are what allows an index in one list to be used in the other.
    QCOMPARE(core::filterSuffixes(windows).size(), core::toQtNameFilters(windows).size());
}

QTEST_GUILESS_MAIN(tst_filefilter)
#include "tst_filefilter.moc"
