// Tests of the edit buffer over a plain-text view that is never shown: selections and
// replacements counted in CR LF offsets, the change notification, selection colours and
// the caret line.
#include "editor/EditBuffer.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

// Offsets: a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, end 12.
const QString sample = QStringLiteral("ab\r\ncd\r\n\r\nef");

// Foreground colour of the character at a document position.
QColor colourAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

} // namespace

class tst_editbuffer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectionInCrLfOffsets_data();
    void selectionInCrLfOffsets();
    void setSelTextReplacesSelection_data();
    void setSelTextReplacesSelection();
    void setTextReplacesEverythingAndFiresChanged_data();
    void setTextReplacesEverythingAndFiresChanged();
    void setSelTextFiresChanged();
    void setSelColourColoursOnlyTheSelectionWithoutChange();
    void setTextDropsTheColoursOfTheOldText();
    void caretLine_data();
    void caretLine();

private:
    QPlainTextEdit *m_view = nullptr;
    EditBuffer *m_buffer = nullptr;
};

void tst_editbuffer::init()
{
    m_view = new QPlainTextEdit;
    m_buffer = new EditBuffer(m_view);
}

void tst_editbuffer::cleanup()
{
    delete m_view;
    m_view = nullptr;
    m_buffer = nullptr;
}

void tst_editbuffer::selectionInCrLfOffsets_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("readStart");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<QString>("selected");
    QTest::newRow("caret only") << 4 << 0 << 4 << 0 << QString();
    QTest::newRow("within a line") << 0 << 2 << 0 << 2 << QStringLiteral("ab");
    QTest::newRow("across one break") << 1 << 4 << 1 << 4 << QStringLiteral("b\r\nc");
    QTest::newRow("just the break") << 2 << 2 << 2 << 2 << QStringLiteral("\r\n");
    QTest::newRow("across the empty line") << 6 << 4 << 6 << 4 << QStringLiteral("\r\n\r\n");
    QTest::newRow("start between CR and LF") << 3 << 2 << 2 << 2 << QStringLiteral("\r\n");
    QTest::newRow("end between CR and LF") << 4 << 3 << 4 << 2 << QStringLiteral("cd");
    QTest::newRow("whole text") << 0 << 12 << 0 << 12 << sample;
    QTest::newRow("length past the end") << 10 << 50 << 10 << 2 << QStringLiteral("ef");
    QTest::newRow("start past the end") << 40 << 3 << 12 << 0 << QString();
}

void tst_editbuffer::selectionInCrLfOffsets()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, readStart);
    QFETCH(int, readLength);
    QFETCH(QString, selected);
    m_buffer->setText(sample);
    m_buffer->setSelStart(start);
    m_buffer->setSelLength(length);
    QCOMPARE(m_buffer->selStart(), readStart);
    QCOMPARE(m_buffer->selLength(), readLength);
    QCOMPARE(m_buffer->selText(), selected);
}

void tst_editbuffer::setSelTextReplacesSelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("insert at caret") << 4 << 0 << QStringLiteral("XY")
                                     << QStringLiteral("ab\r\nXYcd\r\n\r\nef") << 6;
    QTest::newRow("replace across a break") << 1 << 4 << QStringLiteral("X\r\nY")
                                            << QStringLiteral("aX\r\nYd\r\n\r\nef") << 5;
    QTest::newRow("lone LF becomes CR LF") << 12 << 0 << QStringLiteral("\ng")
                                           << QStringLiteral("ab\r\ncd\r\n\r\nef\r\ng") << 15;
    QTest::newRow("line separator becomes CR LF") << 12 << 0 << QStringLiteral("\u2028g")
                                                  << QStringLiteral("ab\r\ncd\r\n\r\nef\r\ng") << 15;
    QTest::newRow("empty replacement deletes") << 2 << 6 << QString()
                                               << QStringLiteral("ab\r\nef") << 2;
}

void tst_editbuffer::setSelTextReplacesSelection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(QString, text);
    QFETCH(int, caret);
    m_buffer->setText(sample);
    m_buffer->setSelStart(start);
    m_buffer->setSelLength(length);
    m_buffer->setSelText(replacement);
    QCOMPARE(m_buffer->text(), text);
    QCOMPARE(m_buffer->length(), int(text.size()));
    QCOMPARE(m_buffer->selStart(), caret);
    QCOMPARE(m_buffer->selLength(), 0);
}

void tst_editbuffer::setTextReplacesEverythingAndFiresChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("into an empty buffer") << QString() << sample;
    QTest::newRow("over other text") << sample << QStringLiteral("x");
    QTest::newRow("emptying") << sample << QString();
    QTest::newRow("the same text again") << sample << sample;
}

void tst_editbuffer::setTextReplacesEverythingAndFiresChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    m_buffer->setText(before);
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setText(after);
    QCOMPARE(m_buffer->text(), after);
    QCOMPARE(changed.count(), 1);
}

void tst_editbuffer::setSelTextFiresChanged()
{
    m_buffer->setText(sample);
    m_buffer->setSelStart(1);
    m_buffer->setSelLength(4);
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setSelText(QStringLiteral("Z"));
    QCOMPARE(changed.count(), 1);
}

void tst_editbuffer::setSelColourColoursOnlyTheSelectionWithoutChange()
{
    m_buffer->setText(sample);
    const QColor before = colourAt(*m_buffer->document(), 0);
    const QColor red(255, 0, 0);
    QVERIFY(before != red);

    m_buffer->setSelStart(1);
    m_buffer->setSelLength(4); // "b\r\nc": document positions 1 to 3
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setSelColour(red);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_buffer->text(), sample);
    const QTextDocument &document = *m_buffer->document();
    QCOMPARE(colourAt(document, 0), before); // a
    QCOMPARE(colourAt(document, 1), red);    // b
    QCOMPARE(colourAt(document, 3), red);    // c
    QCOMPARE(colourAt(document, 4), before); // d
    QCOMPARE(colourAt(document, 8), before); // e
}

void tst_editbuffer::setTextDropsTheColoursOfTheOldText()
{
    m_buffer->setText(sample);
    const QColor plain = colourAt(*m_buffer->document(), 0);
    m_buffer->setSelStart(10);
    m_buffer->setSelLength(2);
    m_buffer->setSelColour(QColor(0, 0, 255)); // the caret now follows blue text

    m_buffer->setText(QStringLiteral("xyz"));
    for (int position = 0; position < 3; ++position)
        QCOMPARE(colourAt(*m_buffer->document(), position), plain);
}

void tst_editbuffer::caretLine_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("line");
    QTest::newRow("start of text") << 0 << 0 << 0;
    QTest::newRow("end of first line") << 2 << 0 << 0;
    QTest::newRow("start of second line") << 4 << 0 << 1;
    QTest::newRow("empty line") << 8 << 0 << 2;
    QTest::newRow("end of text") << 12 << 0 << 3;
    // With a selection the line-from-character query answers for the selection start.
    QTest::newRow("selection down to the last line") << 1 << 10 << 0;
}

void tst_editbuffer::caretLine()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, line);
    m_buffer->setText(sample);
    m_buffer->setSelStart(start);
    m_buffer->setSelLength(length);
    QCOMPARE(m_buffer->caretLine(), line);
}

QTEST_MAIN(tst_editbuffer)
#include "tst_editbuffer.moc"
