// Tests of the replace-all rule: the worked cases, exact matching, and the one-pass rule
// against the rule as worded (rebuild the text at every occurrence, go on after the
// replacement) on random texts.
#include "aids/ReplaceRule.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The rule word for word, with 1-based positions: find at or after the start, rebuild the
// text around the replacement, start again at the occurrence plus the replacement's length.
QString rebuildAtEveryOccurrence(QString text, const QString &search, const QString &replacement)
{
    // The search word must not be empty. indexOf finds an empty string at the start position
    // itself, so the loop would never reach its return.
    int start = 1;
    for (;;) {
        // indexOf gives -1 when nothing is found, so adding 1 turns that into 0, which no real
        // 1-based position can be.
        const int position = int(text.indexOf(search, start - 1)) + 1;
        if (position == 0)
            return text;
        text = text.left(position - 1) + replacement + text.mid(position - 1 + search.size());
        // Going on after the replacement keeps the loop finite even when the replacement holds the
        // search word, because the text still to be searched shrinks each time.
        start = position + int(replacement.size());
    }
}

QString randomText(QRandomGenerator &random, int maxLength)
{
    // Two distinct letters, with "a" drawn twice as often as "b", make repeated and overlapping
    // occurrences frequent even in short texts.
    static const QString letters = QStringLiteral("aab");
    QString text;
    // bounded() excludes its upper limit, so the + 1 lets maxLength itself come up. Length 0 is
    // possible too and gives an empty text.
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text += letters.at(random.bounded(int(letters.size())));
    return text;
}

} // namespace

class tst_replacerule : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with apply() by the _data suffix and runs apply() once for each row.
    void apply_data();
    void apply();
    void emptySearchWordChangesNothing();
    void matchesTheRuleAsWordedOnRandomTexts();
};

void tst_replacerule::apply_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Removing the first "ab" of "aabbab" leaves "abab" and the search goes on at the second
    // character. The "ab" now formed at the front starts before that point, so only the last one
    // goes and "ab" remains.
    QTest::newRow("occurrence formed across a removal stays")
        << QStringLiteral("aabbab") << QStringLiteral("ab") << QString() << QStringLiteral("ab");
    QTest::newRow("replacement holding the search word")
        << QStringLiteral("aba") << QStringLiteral("a") << QStringLiteral("aa") << QStringLiteral("aabaa");
    QTest::newRow("case-sensitive") << QStringLiteral("ccC") << QStringLiteral("C") << QStringLiteral("aa")
                                    << QStringLiteral("ccaa");
    QTest::newRow("not found") << QStringLiteral("abc") << QStringLiteral("d") << QStringLiteral("x")
                               << QStringLiteral("abc");
    QTest::newRow("empty replacement deletes all")
        << QStringLiteral("abcabcb") << QStringLiteral("b") << QString() << QStringLiteral("acac");
    // The matches start at the first and third letters, and the fifth is left over because a
    // single "a" is too short to match.
    QTest::newRow("non-overlapping from the left")
        << QStringLiteral("aaaaa") << QStringLiteral("aa") << QStringLiteral("x") << QStringLiteral("xxa");
    QTest::newRow("full width distinct") << QStringLiteral("AＡA") << QStringLiteral("Ａ") << QStringLiteral("x")
                                         << QStringLiteral("AxA");
    QTest::newRow("japanese words") << QStringLiteral("さくらさくら") << QStringLiteral("くら")
                                    << QStringLiteral("かすみ") << QStringLiteral("さかすみさかすみ");
    QTest::newRow("whole text") << QStringLiteral("ab") << QStringLiteral("ab") << QStringLiteral("c")
                                << QStringLiteral("c");
    QTest::newRow("longer than the text") << QStringLiteral("ab") << QStringLiteral("abc")
                                          << QStringLiteral("x") << QStringLiteral("ab");
    QTest::newRow("empty text") << QString() << QStringLiteral("a") << QStringLiteral("x") << QString();
    QTest::newRow("lines kept") << QStringLiteral("c4\r\nc8\r\n") << QStringLiteral("c")
                                << QStringLiteral("d") << QStringLiteral("d4\r\nd8\r\n");
}

void tst_replacerule::apply()
{
    QFETCH(QString, source);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    const ReplaceRule rule(search, replacement);
    QVERIFY(rule.hasSearchWord());
    QCOMPARE(rule.apply(source), expected);
}

void tst_replacerule::emptySearchWordChangesNothing()
{
    const ReplaceRule rule(QString(), QStringLiteral("x"));
    QVERIFY(!rule.hasSearchWord());
    QCOMPARE(rule.apply(QStringLiteral("abc")), QStringLiteral("abc"));
}

void tst_replacerule::matchesTheRuleAsWordedOnRandomTexts()
{
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    QRandomGenerator random(20020715);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, 30);
        QString search = randomText(random, 3);
        // Lengths run from 0 to 3, so empty search words do come up, and rebuildAtEveryOccurrence
        // would not return for one. The replacement below may stay empty, which tests deletion.
        if (search.isEmpty())
            search = QStringLiteral("a");
        const QString replacement = randomText(random, 4);
        QCOMPARE(ReplaceRule(search, replacement).apply(text),
                 rebuildAtEveryOccurrence(text, search, replacement));
    }
}

QTEST_GUILESS_MAIN(tst_replacerule)
#include "tst_replacerule.moc"
