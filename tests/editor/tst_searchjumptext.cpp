// Tests of the document search: it must answer exactly what InStr answers on the CR LF
// text, for every start, and must see every change of the document.
#include "editor/SearchJumpText.h"

#include "editor/CrLfPositions.h"
#include "editor/EditorText.h"
#include "editor/SearchRules.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// A search over the text of an edit buffer, whose document the tests change directly.
struct Searched {
    // The members build on each other in declaration order: text takes the view, document is read
    // once text exists, and search takes text. They are destroyed in reverse, so search goes
    // before the text it reads. Reordering the declarations would use a member before it is built.
    QPlainTextEdit view;
    EditorText text{&view};
    QTextDocument &document = *view.document();
    SearchJumpText search{text};
};

} // namespace

// One test compares the search with searchrules::inStr on the CR LF text, so it can cover many
// words and starts without listing answers. The second pins answers worked out by hand, which
// would reveal a mistake shared by both sides of the first. The third keeps one search object
// while its document changes.
class tst_searchjumptext : public QObject {
    Q_OBJECT

private slots:
    void matchesInStrAtEveryStart_data();
    void matchesInStrAtEveryStart();
    void findsAtKnownOffsets_data();
    void findsAtKnownOffsets();
    void seesEveryChange();
};

void tst_searchjumptext::matchesInStrAtEveryStart_data()
{
    // Texts as the document stores them: "\n" between lines.
    QTest::addColumn<QString>("documentText");
    QTest::addColumn<QStringList>("words");
    // Besides plain words, these begin or end inside a line break, or hold a CR or LF that no CR
    // LF text can contain at that place. The paragraph separator is Qt's own mark between lines,
    // so a search of the raw document would find it where the CR LF text has none.
    const QStringList lineWords = {
        QStringLiteral("ab"),   QStringLiteral("\r\n"), QStringLiteral("\n"),
        QStringLiteral("\r"),   QStringLiteral("\nab"), QStringLiteral("b\r"),
        QStringLiteral("\r\n\r\n"), QStringLiteral("\n\r"), QStringLiteral("b\r\na"),
        QStringLiteral("a\rb"), QStringLiteral("a\nb"), QString(QChar::ParagraphSeparator),
        QString()};
    QTest::newRow("lines and an empty line")
        << QStringLiteral("ab\nab\n\nb\nab") << lineWords;
    QTest::newRow("ending with a line break") << QStringLiteral("ab\n") << lineWords;
    QTest::newRow("empty text") << QString() << lineWords;
    // U+2028 must stay a character within its line: the test counts only "\n" as breaks, so this
    // text has one CR LF.
    QTest::newRow("japanese and a line separator")
        << QStringLiteral("さくら\u2028さくら\n*HEAD\"さくら\"")
        << QStringList{QStringLiteral("さくら"), QStringLiteral("\u2028さ"),
                       QStringLiteral("ら\r\n*"), QStringLiteral("*HEAD\"")};
}

void tst_searchjumptext::matchesInStrAtEveryStart()
{
    QFETCH(QString, documentText);
    QFETCH(QStringList, words);
    Searched searched;
    QTextDocument &document = searched.document;
    QTextCursor(&document).insertText(documentText);
    const QString text = crlf::text(document);
    // Each "\n" must have become one CR LF, or the comparison below would run on text without the
    // breaks it is about.
    QCOMPARE(text.count(QLatin1String("\r\n")), documentText.count(QLatin1Char('\n')));
    SearchJumpText &search = searched.search;
    for (const QString &word : words) {
        // Positions count from 1, so this also covers starts below the text and past its end.
        // "ab\n" becomes four characters and is searched from -1 to 6.
        for (int start = -1; start <= int(text.size()) + 2; ++start) {
            QCOMPARE(search.inStr(start, word), searchrules::inStr(start, text, word));
        }
    }
}

void tst_searchjumptext::findsAtKnownOffsets_data()
{
    // Start and expected count from 1 while the offsets noted below count from 0: the second "ab"
    // is at offset 6 and is answered as 7.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("expected");
    // Text: "xa\r\nbyab\r\n" — offsets x0 a1 CR2 LF3 b4 y5 a6 b7 CR8 LF9.
    QTest::newRow("word on the second line") << 1 << QStringLiteral("ab") << 7;
    QTest::newRow("across the first break") << 1 << QStringLiteral("a\r\nb") << 2;
    QTest::newRow("starting on an LF") << 1 << QStringLiteral("\nb") << 4;
    QTest::newRow("start on the LF finds that LF") << 4 << QStringLiteral("\n") << 4;
    // Start 4 is the LF at offset 3. Its CR lies before the start, so the first whole break is the
    // one at offset 8, answered as 9.
    QTest::newRow("start on the LF passes its CR") << 4 << QStringLiteral("\r\n") << 9;
    QTest::newRow("ending on a CR") << 5 << QStringLiteral("b\r") << 8;
    QTest::newRow("none after the start") << 9 << QStringLiteral("ab") << 0;
}

void tst_searchjumptext::findsAtKnownOffsets()
{
    QFETCH(int, start);
    QFETCH(QString, word);
    QFETCH(int, expected);
    Searched searched;
    QTextDocument &document = searched.document;
    document.setPlainText(QStringLiteral("xa\nbyab\n"));
    SearchJumpText &search = searched.search;
    QCOMPARE(search.inStr(start, word), expected);
}

void tst_searchjumptext::seesEveryChange()
{
    Searched searched;
    QTextDocument &document = searched.document;
    document.setPlainText(QStringLiteral("abc"));
    SearchJumpText &search = searched.search;
    // A first answer is taken before any change, so text remembered from this call would spoil the
    // later ones.
    QCOMPARE(search.inStr(1, QStringLiteral("かすみ")), 0);

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\nかすみ"));
    // "abc" and the CR LF take positions 1 to 5.
    QCOMPARE(search.inStr(1, QStringLiteral("かすみ")), 6);

    // setPlainText clears the undo history, so this step takes back exactly the insertion.
    document.undo();
    QCOMPARE(search.inStr(1, QStringLiteral("かすみ")), 0);

    // The new text is as long as the old one, so a check of the length alone would miss this
    // change.
    document.setPlainText(QStringLiteral("かすみ"));
    QCOMPARE(search.inStr(1, QStringLiteral("かすみ")), 1);
    QCOMPARE(search.inStr(1, QStringLiteral("abc")), 0);
}

// The view is a widget, which needs the full QApplication this macro creates.
QTEST_MAIN(tst_searchjumptext)
#include "tst_searchjumptext.moc"
