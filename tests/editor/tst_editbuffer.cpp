// Tests of the edit buffer over a plain-text view that is never shown: selections and
// replacements counted in CR LF offsets, the change notification and its edit records,
// selection colours and the caret line.
#include "editor/EditBuffer.h"

#include "editor/CrLfPositions.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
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
    // QTextCursor takes a document that is not const; the cursor is used for reading alone.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    // charFormat() answers for the character before the cursor, hence the step past the wanted
    // position. At the start of a line that is not empty it answers for the character after it, so
    // do not ask here for the position of a line break.
    return cursor.charFormat().foreground().color();
}

} // namespace

// Every expectation here mixes two counts: the buffer's offsets, where a line break is two, and
// the positions of QTextDocument, where it is one. In sample, "c" has offset 4 but position 3.
// Most slots load sample, select by offset, act, and then compare text, caret and the records
// carried by the changed signal. A spy is connected after the text is set up, so that it sees the
// tested change alone.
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
    void editRecords_data();
    void editRecords();
    void recordsDescribeEveryChange();
    void replaceSpans_data();
    void replaceSpans();
    void setSelColourColoursOnlyTheSelectionWithoutChange();
    void setTextDropsTheColoursOfTheOldText();
    void caretLine_data();
    void caretLine();

private:
    QPlainTextEdit *m_view = nullptr;
    // Built on the view and never deleted by the test itself; cleanup() forgets the pointer once
    // the view is gone.
    EditBuffer *m_buffer = nullptr;
};

// QtTest calls this before each slot and each data row, so no text, colour or undo step reaches
// the next row.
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
    // What is read back can differ from what was set, because the buffer moves offsets that fall
    // inside a line break or past the end.
    QTest::addColumn<int>("readStart");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<QString>("selected");
    QTest::newRow("caret only") << 4 << 0 << 4 << 0 << QString();
    QTest::newRow("within a line") << 0 << 2 << 0 << 2 << QStringLiteral("ab");
    QTest::newRow("across one break") << 1 << 4 << 1 << 4 << QStringLiteral("b\r\nc");
    QTest::newRow("just the break") << 2 << 2 << 2 << 2 << QStringLiteral("\r\n");
    QTest::newRow("across the empty line") << 6 << 4 << 6 << 4 << QStringLiteral("\r\n\r\n");
    // Offset 3 moves back to 2, before the CR, and the length counts from there: 2 + 2 ends at 4,
    // so the whole break is selected.
    QTest::newRow("start between CR and LF") << 3 << 2 << 2 << 2 << QStringLiteral("\r\n");
    // The end, 4 + 3 = 7, lies inside a break and moves back to 6, which leaves a length of 2.
    QTest::newRow("end between CR and LF") << 4 << 3 << 4 << 2 << QStringLiteral("cd");
    QTest::newRow("whole text") << 0 << 12 << 0 << 12 << sample;
    QTest::newRow("length past the end") << 10 << 50 << 10 << 2 << QStringLiteral("ef");
    // The start stops at the end of the text, 12, where no length can select anything.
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
    // The start has to come first, since the length is measured from where the start landed.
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
    // The caret moves by what is stored, not by what was passed: two characters become three, so
    // it goes from 12 to 15.
    QTest::newRow("lone LF becomes CR LF") << 12 << 0 << QStringLiteral("\ng")
                                           << QStringLiteral("ab\r\ncd\r\n\r\nef\r\ng") << 15;
    QTest::newRow("line separator becomes CR LF") << 12 << 0 << QStringLiteral("\u2028g")
                                                  << QStringLiteral("ab\r\ncd\r\n\r\nef\r\ng") << 15;
    // Offsets 2 to 8 go, which is the first break, "cd" and the break after it; the caret stays
    // where the selection began.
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
    // The length counts both characters of each break, so it equals the size of the text.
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
    // Equal text is no reason to stay silent: the record still tells 12 removed and 12 added.
    QTest::newRow("the same text again") << sample << sample;
}

void tst_editbuffer::setTextReplacesEverythingAndFiresChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    m_buffer->setText(before);
    // Connected after the first setText, so that its signal is not counted.
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setText(after);
    QCOMPARE(m_buffer->text(), after);
    QCOMPARE(changed.count(), 1);
    const auto record = changed.at(0).at(0).value<EditRecord>();
    QCOMPARE(record.cause, EditRecord::Cause::Replace);
    QCOMPARE(record.offset, 0);
    // The record covers the whole old and new text, not the smallest difference between them.
    QCOMPARE(record.removed, int(before.size()));
    QCOMPARE(record.added, int(after.size()));

    // A load is the same replacement, told as a load.
    m_buffer->loadText(before);
    QCOMPARE(m_buffer->text(), before);
    QCOMPARE(changed.count(), 2);
    const auto loaded = changed.at(1).at(0).value<EditRecord>();
    QCOMPARE(loaded.cause, EditRecord::Cause::Load);
    // The loaded text is the one from before, so the two sizes change places.
    QCOMPARE(loaded.removed, int(after.size()));
    QCOMPARE(loaded.added, int(before.size()));
}

void tst_editbuffer::setSelTextFiresChanged()
{
    m_buffer->setText(sample);
    m_buffer->setSelStart(1);
    m_buffer->setSelLength(4);
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setSelText(QStringLiteral("Z"));
    // Taking out "b\r\nc" and putting in "Z" must reach listeners as one change, not as a removal
    // followed by an insertion.
    QCOMPARE(changed.count(), 1);
}

void tst_editbuffer::editRecords_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("added");
    // In CR LF offsets of sample: a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, end 12.
    QTest::newRow("typed in the second line") << 4 << 0 << QStringLiteral("x") << 4 << 0 << 1;
    // A break is one position in the document but counts as two in the record.
    QTest::newRow("line break typed") << 1 << 0 << QStringLiteral("\r\n") << 1 << 0 << 2;
    QTest::newRow("across a break") << 1 << 4 << QStringLiteral("X") << 1 << 4 << 1;
    QTest::newRow("a break removed") << 2 << 2 << QString() << 2 << 2 << 0;
    QTest::newRow("the empty line removed") << 6 << 4 << QString() << 6 << 4 << 0;
    // Here offset 12 is position 9, with three breaks before it. The paste adds 4 offsets but 3
    // positions, so positionAfter is 12.
    QTest::newRow("lines pasted at the end") << 12 << 0 << QStringLiteral("g\r\nh") << 12 << 0 << 4;
}

// One record per change, in CR LF offsets, with the document positions of its ends.
void tst_editbuffer::editRecords()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QFETCH(int, added);
    m_buffer->setText(sample);
    m_buffer->setSelStart(start);
    m_buffer->setSelLength(length);
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setSelText(replacement);
    QCOMPARE(changed.count(), 1);
    const auto record = changed.at(0).at(0).value<EditRecord>();
    QCOMPARE(record.cause, EditRecord::Cause::Edit);
    QCOMPARE(record.offset, offset);
    QCOMPARE(record.removed, removed);
    QCOMPARE(record.added, added);
    const QTextDocument &document = *m_buffer->document();
    // Both positions are worked out in the document as it is after the edit, so a listener can use
    // them at once.
    QCOMPARE(record.position, crlf::toPosition(document, offset));
    QCOMPARE(record.positionAfter, crlf::toPosition(document, offset + added));
}

// Whatever the document reports (typing, pastes, deletions, undo, redo), each record turns
// the text before it into the text after it.
void tst_editbuffer::recordsDescribeEveryChange()
{
    // The pieces cover the cases where counts drift apart: breaks alone and inside text,
    // characters outside ASCII, and an emoji that takes two UTF-16 units.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("曲"), QStringLiteral("\r\n"),
                                QStringLiteral("さくら\r\n*HEAD\"x\"\r\n"), QStringLiteral("\r\n\r\n"),
                                QStringLiteral("😀")};
    m_buffer->setText(QStringLiteral("*HEAD\"さくら\"\r\n@A c d e\r\n; 歌詞\r\n").repeated(5));
    // A second copy of the text that is changed by the records alone. One wrong record makes it
    // differ from the buffer.
    QString shadow = m_buffer->text();
    connect(m_buffer, &EditBuffer::changed, this, [&](const EditRecord &record) {
        const QString now = m_buffer->text();
        QVERIFY(record.offset >= 0 && record.removed >= 0 && record.added >= 0);
        // Keeps what lies before the change, takes the added part from the new text and the rest
        // from the old. For "ab\r\ncd" with offset 1, 4 removed and "X" added, that is "a" + "X" +
        // "d". A check that fails in here leaves just the lambda, not the test.
        shadow = shadow.left(record.offset) + now.mid(record.offset, record.added)
                 + shadow.mid(record.offset + record.removed);
        QCOMPARE(crlf::toOffset(*m_buffer->document(), record.position), record.offset);
        QCOMPARE(crlf::toOffset(*m_buffer->document(), record.positionAfter), record.offset + record.added);
    });
    // The fixed seed gives the same steps in each run, so a reported step number can be found
    // again.
    QRandomGenerator random(5);
    for (int step = 0; step < 600; ++step) {
        const int length = m_buffer->length();
        const int choice = int(random.bounded(100));
        // The upper bound is exclusive, so the + 1 lets the end of the text be chosen as well. An
        // offset inside a break is allowed; the buffer moves it.
        m_buffer->setSelStart(int(random.bounded(length + 1)));
        if (choice < 40) {
            m_buffer->setSelText(pieces.at(int(random.bounded(int(pieces.size())))));
        } else if (choice < 60) {
            // One to twelve offsets, which may reach past the end and are then cut there.
            m_buffer->setSelLength(1 + int(random.bounded(12)));
            m_buffer->setSelText(QString());
        } else if (choice < 70) {
            // Sent to the view, so that the change comes from the widget's own key handling and
            // not through the buffer's methods.
            QTest::keyClick(m_view, choice < 65 ? Qt::Key_Return : Qt::Key_Backspace);
        } else if (choice < 85) {
            // Undo and redo change the text where the history says, whatever the caret, and do
            // nothing when there is no step left.
            m_view->undo();
        } else {
            m_view->redo();
        }
        // Compared after each step, so the failure names the first step whose record was wrong.
        if (shadow != m_buffer->text())
            QFAIL(qPrintable(QStringLiteral("step %1: the records do not give the text").arg(step)));
    }
}

void tst_editbuffer::replaceSpans_data()
{
    // Given in ascending order and meant for the text before the edit: in the first row "d" is
    // offset 5, although replacing "b" by two characters moves it to 6.
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // In CR LF offsets of sample: a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11, end 12.
    QTest::newRow("one in each line") << QList<int>{1, 5, 11} << 1 << QStringLiteral("XY")
                                      << QStringLiteral("aXY\r\ncXY\r\n\r\neXY") << 15;
    // The caret ends behind the last span: it began at 6, and the earlier removal took 2 away,
    // which gives 4.
    QTest::newRow("line breaks removed") << QList<int>{2, 6} << 2 << QString()
                                         << QStringLiteral("abcd\r\nef") << 4;
    QTest::newRow("longer, with a line break") << QList<int>{0, 10} << 2 << QStringLiteral("1\r\n2")
                                               << QStringLiteral("1\r\n2\r\ncd\r\n\r\n1\r\n2") << 16;
}

// Every span in one edit, told once and taken back by one undo.
void tst_editbuffer::replaceSpans()
{
    QFETCH(QList<int>, offsets);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(QString, text);
    QFETCH(int, caret);
    m_buffer->setText(sample);
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->replaceSpans(offsets, length, replacement);
    QCOMPARE(m_buffer->text(), text);
    QCOMPARE(m_buffer->selStart(), caret);
    QCOMPARE(m_buffer->selLength(), 0);
    QCOMPARE(changed.count(), 1);
    const auto record = changed.at(0).at(0).value<EditRecord>();
    QCOMPARE(record.cause, EditRecord::Cause::Edit);
    // A single record has to span all replacements with the untouched text between them. For the
    // first row, offset 1 with 11 removed and 14 added does so. The exact numbers are left open;
    // what counts is that they rebuild the text.
    QCOMPARE(sample.left(record.offset) + text.mid(record.offset, record.added) + sample.mid(record.offset + record.removed),
             text);

    m_view->undo();
    QCOMPARE(m_buffer->text(), sample);
    // One undo brought back every span, and the setText before it left no step of its own to undo.
    QVERIFY(!m_view->document()->isUndoAvailable());
    m_view->redo();
    QCOMPARE(m_buffer->text(), text);
}

void tst_editbuffer::setSelColourColoursOnlyTheSelectionWithoutChange()
{
    m_buffer->setText(sample);
    const QColor before = colourAt(*m_buffer->document(), 0);
    const QColor red(255, 0, 0);
    // If the default colour were red, the comparisons below could not tell coloured text from
    // plain.
    QVERIFY(before != red);

    m_buffer->setSelStart(1);
    m_buffer->setSelLength(4); // "b\r\nc": document positions 1 to 3
    QSignalSpy changed(m_buffer, &EditBuffer::changed);
    m_buffer->setSelColour(red);

    // QTextDocument reports format changes through contentsChange too, but a colour alone must not
    // pass for an edit.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_buffer->text(), sample);
    const QTextDocument &document = *m_buffer->document();
    // The characters just outside the selection are checked as well, so a colour that runs one too
    // far at either end is noticed.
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
    // Colours "ef", the end of the text. Text inserted at a caret takes the format of the
    // character before it, so new text could come out blue unless setText resets the format.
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
    // The offset before a break still belongs to the line that the break ends; lines count from 0.
    QTest::newRow("end of first line") << 2 << 0 << 0;
    QTest::newRow("start of second line") << 4 << 0 << 1;
    // Offset 8 lies between the two breaks in a row, which is the empty third line.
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

// The view is a widget, so the tests need the application object that this macro creates, even
// though nothing is shown.
QTEST_MAIN(tst_editbuffer)
#include "tst_editbuffer.moc"
