// The buffer view keeps every visible line break a real line: typed, pasted or dropped.
#include "editor/BufferView.h"
#include "editor/EditBuffer.h"

#include <QApplication>
#include <QClipboard>
#include <QTextDocument>
#include <QtTest>

// Enters line breaks into a BufferView by key and by clipboard, then looks at the result from two
// sides. The text of the attached EditBuffer must show CR LF, and the document must have two
// blocks. The block count matters because a separator kept inside one block could look like a line
// break on screen without being a line of its own.
class tst_bufferview : public QObject {
    Q_OBJECT

private slots:
    void shiftEnterBreaksTheLine();
    void pastedSeparatorsBecomeLines_data();
    void pastedSeparatorsBecomeLines();
};

void tst_bufferview::shiftEnterBreaksTheLine()
{
    BufferView view;
    EditBuffer buffer(&view);
    buffer.setText(QStringLiteral("ab"));
    buffer.setSelStart(1);
    // QPlainTextEdit by itself answers Shift+Enter with U+2028 inside the same block, which would
    // leave the block count at 1.
    QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(view.document()->blockCount(), 2);
    QCOMPARE(buffer.text(), QStringLiteral("a\r\nb"));
}

void tst_bufferview::pastedSeparatorsBecomeLines_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line separator") << QStringLiteral("x\u2028y") << QStringLiteral("x\r\ny");
    QTest::newRow("paragraph separator") << QStringLiteral("x\u2029y") << QStringLiteral("x\r\ny");
    QTest::newRow("lone CR") << QStringLiteral("x\ry") << QStringLiteral("x\r\ny");
    QTest::newRow("CR LF") << QStringLiteral("x\r\ny") << QStringLiteral("x\r\ny");
}

void tst_bufferview::pastedSeparatorsBecomeLines()
{
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    BufferView view;
    EditBuffer buffer(&view);
    QApplication::clipboard()->setText(pasted);
    // Goes through the view's own paste, since setting the text through EditBuffer would not
    // exercise that path.
    view.paste();
    QCOMPARE(buffer.text(), expected);
    // Two blocks also for CR LF: the pair must make one break, not two.
    QCOMPARE(view.document()->blockCount(), 2);
}

QTEST_MAIN(tst_bufferview)
#include "tst_bufferview.moc"
