// Tests of the CP932 byte count the text keeps from its changes: after loads, typing,
// line breaks, pastes and deletions over several lines, undo and redo, it equals the count
// of the whole text.
#include "core/Cp932.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QtTest>

// Edits a QPlainTextEdit through EditBuffer and compares the byte count that EditorText keeps with
// core::cp932::byteLength of the whole text. The table holds single edits with counts worked out
// by hand, each followed by an undo. The random test chains 2000 edits on one buffer, so an error
// in one update would be carried on and show up.
class tst_bufferbytes : public QObject {
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void randomEdits();
};

namespace {

// The members depend on their order: text takes the address of view, and buffer refers to an
// object inside text. They are set up from top to bottom and destroyed in reverse.
struct Buffer {
    QPlainTextEdit view;
    EditorText text{&view};
    EditBuffer &buffer = text.buffer();
};

// Makes an edit through the selection. A length of 0 inserts, an empty text deletes, and both
// together replace.
void replaceAt(EditBuffer &buffer, int offset, int removed, const QString &text)
{
    buffer.setSelStart(offset);
    buffer.setSelLength(removed);
    buffer.setSelText(text);
}

} // namespace

void tst_bufferbytes::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("bytes");

    QTest::newRow("Japanese typed") << QStringLiteral("ab") << 1 << 0 << QStringLiteral("曲") << 4;
    QTest::newRow("line break typed") << QStringLiteral("ab") << 1 << 0 << QStringLiteral("\r\n") << 4;
    QTest::newRow("line end removed") << QStringLiteral("あ\r\nい") << 2 << 2 << QString() << 4;
    // CR and LF count as a character each, so the nine characters run from the first break to the
    // one before c. Only a and c remain, two bytes.
    QTest::newRow("lines removed") << QStringLiteral("a\r\nいい\r\nb\r\nc") << 1 << 9 << QString() << 2;
    // The result is ax, a break, さ, a break and c: 2 + 2 + 2 + 2 + 1 = 9 bytes.
    QTest::newRow("lines pasted over a selection")
        << QStringLiteral("abc") << 1 << 1 << QStringLiteral("x\r\nさ\r\n") << 9;
    // The text has four characters, so a length of 5 reaches past the end and removes just what is
    // there.
    QTest::newRow("everything removed") << QStringLiteral("あ\r\nい") << 0 << 5 << QString() << 0;
    QTest::newRow("typed at the end") << QStringLiteral("a\r\n") << 3 << 0 << QStringLiteral("う") << 5;
    // Four characters, as the ﾟ stands on its own, at one byte each.
    QTest::newRow("half-width katakana") << QString() << 0 << 0 << QStringLiteral("ｺﾋﾟｰ") << 4;
}

void tst_bufferbytes::edits()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(int, bytes);
    Buffer buffer;
    buffer.buffer.setText(text);
    // Checks the count after loading, before any edit has changed it.
    QCOMPARE(buffer.text.byteLength(), core::cp932::byteLength(text));

    replaceAt(buffer.buffer, offset, removed, inserted);

    QCOMPARE(buffer.text.byteLength(), qsizetype(bytes));
    // Counts the resulting text afresh. If this fails together with the check above, the edit
    // itself went wrong and not the kept count.
    QCOMPARE(core::cp932::byteLength(buffer.buffer.text()), qsizetype(bytes));
    // Undo is called on the view and so bypasses EditBuffer; the count has to follow changes made
    // there too.
    buffer.view.undo();
    QCOMPARE(buffer.text.byteLength(), core::cp932::byteLength(text));
}

void tst_bufferbytes::randomEdits()
{
    // Mixes one-byte, two-byte and unencodable characters with single breaks, double breaks and
    // whole lines.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("曲"), QStringLiteral("\r\n"),
                                QStringLiteral("さくら\r\n*HEAD\"x\"\r\n"), QStringLiteral("ｺﾋﾟｰ"),
                                QStringLiteral("\r\n\r\n"), QStringLiteral("😀")};
    Buffer buffer;
    buffer.buffer.setText(QStringLiteral("*HEAD\"さくら\"\r\n@A c d e\r\n; 歌詞\r\n").repeated(20));
    // A fixed seed repeats the same edits in every run, so a reported step number can be
    // reproduced.
    QRandomGenerator random(7);
    for (int step = 0; step < 2000; ++step) {
        const int length = buffer.buffer.length();
        // Of 100 draws about 40 insert, 25 delete, 10 paste a piece of the text over a selection,
        // 15 undo and 10 redo. Deletions grow from at most 12 to at most 200 characters once the
        // text passes 2000, which holds its growth back.
        const int choice = int(random.bounded(100));
        // The bound is exclusive, so length + 1 lets an edit also fall at the very end.
        const int at = int(random.bounded(length + 1));
        if (choice < 40)
            replaceAt(buffer.buffer, at, 0, pieces.at(int(random.bounded(int(pieces.size())))));
        else if (choice < 65)
            replaceAt(buffer.buffer, at, 1 + int(random.bounded(length > 2000 ? 200 : 12)), QString());
        else if (choice < 75)
            replaceAt(buffer.buffer, at, int(random.bounded(6)), buffer.buffer.text().mid(at, 300));
        else if (choice < 90)
            buffer.view.undo();
        else
            buffer.view.redo();
        // Compared after every step, so the failure names the edit that caused it and not a later
        // one.
        const qsizetype expected = core::cp932::byteLength(buffer.buffer.text());
        if (buffer.text.byteLength() != expected)
            QFAIL(qPrintable(QStringLiteral("step %1: %2 bytes, expected %3")
                                 .arg(step).arg(buffer.text.byteLength()).arg(expected)));
    }
}

QTEST_MAIN(tst_bufferbytes)
#include "tst_bufferbytes.moc"
