// Tests of the painted runs: painting over earlier runs, erasing, how runs follow text
// changes, and all of it mixed in any order against a colour kept per position.
#include "editor/TagColouringRuns.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A run as "start-end:r" with the colour's first letter, for readable comparisons.
QString describe(const TagColouringRuns &runs)
{
    // Runs are listed in the order runs() gives them, without sorting, so the comparisons check
    // that order too.
    QStringList parts;
    for (const TagColouringRuns::Run &run : runs.runs()) {
        // A colour other than red and blue prints as g, so the compared rows keep to those two.
        const QString name = run.colour == QColor(Qt::red) ? QStringLiteral("r")
                             : run.colour == QColor(Qt::blue) ? QStringLiteral("b")
                                                               : QStringLiteral("g");
        parts << QStringLiteral("%1-%2:%3").arg(run.start).arg(run.end).arg(name);
    }
    return parts.join(QLatin1Char(' '));
}

// The colour painted at a position, if any.
std::optional<QColor> colourAt(const TagColouringRuns &runs, int position)
{
    // Ends are exclusive, so one position is the range from it to the next. A run 2-4 answers for
    // 2 and 3 but not for 4.
    const QList<TagColouringRuns::Run> runsThere = runs.runsIn(position, position + 1);
    if (runsThere.isEmpty())
        return std::nullopt;
    // Taking the first is enough as long as runs do not overlap, since one position then meets one
    // run at most.
    return runsThere.first().colour;
}

// The rows fill this by position in braces, so the order of the fields matters.
struct Paint {
    int start;
    int end;
    Qt::GlobalColor colour;
};

} // namespace

// Lets the list serve as a test data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Paint>)

class tst_tagcolouringruns : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then the slot of the same name once for each row
    // it added.
    void paint_data();
    void paint();
    void edit_data();
    void edit();
    void colourAtAndRunsIn();
    void erase_data();
    void erase();
    void matchesColoursPerPosition();
};

void tst_tagcolouringruns::paint_data()
{
    QTest::addColumn<QList<Paint>>("paints");
    QTest::addColumn<QString>("expected");

    // Painted back to front, yet the runs must come out by position.
    QTest::newRow("apart, out of order") << QList<Paint>{{10, 12, Qt::red}, {0, 2, Qt::blue}}
                                         << QStringLiteral("0-2:b 10-12:r");
    QTest::newRow("inside splits") << QList<Paint>{{0, 10, Qt::red}, {3, 5, Qt::blue}}
                                   << QStringLiteral("0-3:r 3-5:b 5-10:r");
    // Blue 1-8 cuts the first red run to 0-1 and swallows 4-6. Red 8-9 stays whole, as position 8
    // lies outside the blue range.
    QTest::newRow("covers several") << QList<Paint>{{0, 2, Qt::red}, {4, 6, Qt::red}, {8, 9, Qt::red}, {1, 8, Qt::blue}}
                                    << QStringLiteral("0-1:r 1-8:b 8-9:r");
    QTest::newRow("same range again") << QList<Paint>{{2, 4, Qt::red}, {2, 4, Qt::blue}} << QStringLiteral("2-4:b");
    QTest::newRow("touching ends stay apart") << QList<Paint>{{0, 3, Qt::red}, {3, 6, Qt::blue}}
                                              << QStringLiteral("0-3:r 3-6:b");
    // An empty range must not split the run around it either, or this would read 0-2:r 2-3:r.
    QTest::newRow("empty range paints nothing") << QList<Paint>{{0, 3, Qt::red}, {2, 2, Qt::blue}}
                                                << QStringLiteral("0-3:r");
}

void tst_tagcolouringruns::paint()
{
    QFETCH(QList<Paint>, paints);
    QFETCH(QString, expected);
    TagColouringRuns runs;
    for (const Paint &step : paints)
        runs.paint(step.start, step.end, step.colour);
    QCOMPARE(describe(runs), expected);
}

void tst_tagcolouringruns::edit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("expected");

    // Painted before each edit: 2-6 red, 10-14 blue.
    QTest::newRow("typed before all") << 0 << 0 << 3 << QStringLiteral("5-9:r 13-17:b");
    // Text typed at a run's first position goes before the run, which moves on whole instead of
    // growing.
    QTest::newRow("typed at a run's start") << 2 << 0 << 1 << QStringLiteral("3-7:r 11-15:b");
    // Typing two characters at 4 leaves 2-4 in place and moves the rest of the red run from 4-6 to
    // 6-8. The new text between them has no colour.
    QTest::newRow("typed inside splits") << 4 << 0 << 2 << QStringLiteral("2-4:r 6-8:r 12-16:b");
    // The run's exclusive end is 6, so text typed there does not extend it. Blue alone moves.
    QTest::newRow("typed right after a run") << 6 << 0 << 1 << QStringLiteral("2-6:r 11-15:b");
    // Positions 3 and 4 go, and the remaining 5-6 moves back to 3-4. The two red pieces now touch
    // but stay separate runs.
    QTest::newRow("removed inside") << 3 << 2 << 0 << QStringLiteral("2-3:r 3-4:r 8-12:b");
    // Removing 4-12 leaves 2-4 of red and 12-14 of blue, which moves back by 8 to 4-6.
    QTest::newRow("removed across runs") << 4 << 8 << 0 << QStringLiteral("2-4:r 4-6:b");
    QTest::newRow("removed a whole run") << 1 << 6 << 0 << QStringLiteral("4-8:b");
    // Three out and three in cancel, so blue stays put. Red still loses its last position, because
    // the replacing text has no colour.
    QTest::newRow("replaced across a run's end") << 5 << 3 << 3 << QStringLiteral("2-5:r 10-14:b");
    // The removed range reaches beyond the last painted position, 14.
    QTest::newRow("everything replaced") << 0 << 20 << 5 << QString();
}

void tst_tagcolouringruns::edit()
{
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(int, added);
    QFETCH(QString, expected);
    TagColouringRuns runs;
    runs.paint(2, 6, Qt::red);
    runs.paint(10, 14, Qt::blue);
    runs.edit(position, removed, added);
    QCOMPARE(describe(runs), expected);
}

void tst_tagcolouringruns::colourAtAndRunsIn()
{
    TagColouringRuns runs;
    runs.paint(2, 4, Qt::red);
    QCOMPARE(colourAt(runs, 1), std::nullopt);
    // The comparison fails on an empty optional as well as on a different colour.
    QCOMPARE(colourAt(runs, 2), QColor(Qt::red));
    QCOMPARE(colourAt(runs, 3), QColor(Qt::red));
    QCOMPARE(colourAt(runs, 4), std::nullopt);
    // Runs come back cut to the range asked for: run 2-4 within 3-10 gives 3-4.
    const QList<TagColouringRuns::Run> cut = runs.runsIn(3, 10);
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut.first().start, 3);
    QCOMPARE(cut.first().end, 4);
}

void tst_tagcolouringruns::erase_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    // Painted before: 2-6 red, 10-14 blue.
    QTest::newRow("inside splits") << 3 << 5 << QStringLiteral("2-3:r 5-6:r 10-14:b");
    // Erasing moves no text, so the rest of blue stays at 12-14, where removing the same range by
    // an edit brings it to 4-6.
    QTest::newRow("across runs") << 4 << 12 << QStringLiteral("2-4:r 12-14:b");
    QTest::newRow("between runs") << 6 << 10 << QStringLiteral("2-6:r 10-14:b");
    QTest::newRow("everything") << 0 << 20 << QString();
}

void tst_tagcolouringruns::erase()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    TagColouringRuns runs;
    runs.paint(2, 6, Qt::red);
    runs.paint(10, 14, Qt::blue);
    runs.erase(start, end);
    QCOMPARE(describe(runs), expected);
}

// Paints, erasures and edits anywhere, in any order (the store's gap moves both ways),
// against a colour kept for every position.
void tst_tagcolouringruns::matchesColoursPerPosition()
{
    const QList<QColor> colours = {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)};
    // The length of this list plays the length of the text. The runs are not told it.
    QList<std::optional<QColor>> expected(200);
    TagColouringRuns runs;
    // A fixed seed repeats the same steps in each test run, so a reported step can be reached
    // again.
    QRandomGenerator random(11);
    for (int step = 0; step < 3000; ++step) {
        const int size = int(expected.size());
        // The upper bound is exclusive. Adding one lets a step start right at the end, and keeps
        // the bound above zero when the text is empty.
        const int start = int(random.bounded(size + 1));
        const int end = std::min(size, start + int(random.bounded(30)));
        // Values 2 and 3 both lead to an edit, so about half of the steps change the text.
        const int choice = int(random.bounded(4));
        if (choice == 0) {
            const QColor colour = colours.at(int(random.bounded(3)));
            runs.paint(start, end, colour);
            for (int i = start; i < end; ++i)
                expected[i] = colour;
        } else if (choice == 1) {
            runs.erase(start, end);
            for (int i = start; i < end; ++i)
                expected[i] = std::nullopt;
        } else {
            // Above 400 positions edits just remove, which keeps the text at 419 at most and the
            // check after each step affordable.
            const int added = size > 400 ? 0 : int(random.bounded(20));
            runs.edit(start, end - start, added);
            expected.remove(start, end - start);
            expected.insert(start, added, std::nullopt);
        }
        // Checking all positions after each step makes the failure name the step that broke the
        // runs, not a later one.
        for (int i = 0; i < int(expected.size()); ++i) {
            if (colourAt(runs, i) != expected.at(i))
                QFAIL(qPrintable(QStringLiteral("step %1, position %2").arg(step).arg(i)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_tagcolouringruns)
#include "tst_tagcolouringruns.moc"
