// The song's outline as a plain scan: every kind of entry with its line number, in text
// order, finger blocks by their first line only, and the arguments of quoted, unquoted and
// unclosed tags.
#include "editor/SongOutline.h"

#include <QtTest>

// Lets lists of entries pass through a test column, where QFETCH finds them by type.
Q_DECLARE_METATYPE(OutlineEntry)

using Kind = OutlineEntry::Kind;

// The table gives a whole song text and the full list of entries expected from it, so a row fails
// for an entry too many as well as for a missing or misplaced one.
class tst_songoutline : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
};

void tst_songoutline::entries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<OutlineEntry>>("expected");

    const QString song = QStringLiteral(
        "*HEAD\"さくら\"\r\n"          // 1
        "@A P001 o4 l8\r\n"            // 2
        "; comment *MARKnot\r\n"       // 3: four capitals only
        "*MARK\"A メロ\" *WAVE\"3\"\r\n" // 4
        "#A0 |cde|\r\n"                // 5
        "#A0 |fga|\r\n"                // 6
        "#B0 |c|\r\n"                  // 7
        "\r\n"                         // 8
        "#C0 |*MARK\"サビ\" g|\r\n"    // 9: a new block, and a tag inside it
        "@B");                         // 10
    QTest::newRow("every kind") << song
                                << QList<OutlineEntry>{{Kind::Head, 1, QStringLiteral("*HEAD さくら")},
                                                       {Kind::Member, 2, QStringLiteral("@A P001 o4 l8")},
                                                       {Kind::Mark, 3, QStringLiteral("*MARK not")},
                                                       {Kind::Mark, 4, QStringLiteral("*MARK A メロ")},
                                                       {Kind::Finger, 5, QStringLiteral("5: #A0 |cde|")},
                                                       {Kind::Finger, 9, QStringLiteral("9: #C0 |*MARK\"サビ\" g|")},
                                                       {Kind::Mark, 9, QStringLiteral("*MARK サビ")},
                                                       {Kind::Member, 10, QStringLiteral("@B")}};
    // The missing quote ends the argument at the line end, so the following finger line is still
    // found. The blank before the quote is accepted.
    QTest::newRow("LF lines and an unclosed quote")
        << QStringLiteral("x\n*HEAD \"open end\n#A0 |c|")
        << QList<OutlineEntry>{{Kind::Head, 2, QStringLiteral("*HEAD open end")},
                               {Kind::Finger, 3, QStringLiteral("3: #A0 |c|")}};
    // The blank before the next tag is dropped: the caption ends in "intro".
    QTest::newRow("unquoted argument stops at the next tag")
        << QStringLiteral("*MARK intro *HEAD\"t\"")
        << QList<OutlineEntry>{{Kind::Mark, 1, QStringLiteral("*MARK intro")},
                               {Kind::Head, 1, QStringLiteral("*HEAD t")}};
    QTest::newRow("lower case and leading blanks are no entries")
        << QStringLiteral("*head\"x\"\r\n #A0 |c|\r\n @A") << QList<OutlineEntry>{};
    // The 63 characters are cut to captionLength - 1 and an ellipsis, so the caption is
    // captionLength long in all.
    const QString longMember = QStringLiteral("@A ") + QString(60, QLatin1Char('x'));
    QTest::newRow("long line shortened")
        << longMember
        << QList<OutlineEntry>{{Kind::Member, 1, longMember.left(outline::captionLength - 1) + QChar(0x2026)}};
    QTest::newRow("empty text") << QString() << QList<OutlineEntry>{};
}

void tst_songoutline::entries()
{
    QFETCH(QString, text);
    QFETCH(QList<OutlineEntry>, expected);
    const QList<OutlineEntry> found = outline::songOutline(text);
    // Comparing entries before the sizes reports the first one that differs. The shorter list sets
    // the limit, so at() stays in range.
    for (qsizetype i = 0; i < qMin(found.size(), expected.size()); ++i) {
        QCOMPARE(found.at(i).caption, expected.at(i).caption);
        QCOMPARE(found.at(i).line, expected.at(i).line);
        QVERIFY(found.at(i).kind == expected.at(i).kind);
    }
    QCOMPARE(found.size(), expected.size());
}

// The scan takes only a string, so no application object is created.
QTEST_APPLESS_MAIN(tst_songoutline)
#include "tst_songoutline.moc"
