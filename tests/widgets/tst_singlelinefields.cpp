// Tests of the line breaks kept out of single-line fields: what a paste, an insert and the
// program's own setText leave, where the cursor ends, and which fields take part.
#include "widgets/SingleLineFields.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Exercises line-break removal on real QLineEdit and QComboBox widgets. The watcher is installed
// once for the whole run, before any field exists, and each test then polishes its own field
// before putting text in. Pastes go through the application's clipboard, so each pasting test sets
// it first.
class tst_singlelinefields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteDropsLineBreaks_data();
    void pasteDropsLineBreaks();
    void insertAndSetTextDropLineBreaks();
    void editableListFieldTakesPart();
    void ownValidatorIsKept();
};

void tst_singlelinefields::initTestCase()
{
    singleLineFields::install();
    // A second start-up in the same run must not stack a second watcher.
    singleLineFields::install();
}

void tst_singlelinefields::pasteDropsLineBreaks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    // The path is 18 characters long, so the cursor ends right behind it, with the trailing CR LF
    // not counted.
    QTest::newRow("path with its line end") << QString() << 0 << QStringLiteral("/opt/Muse/Muse.exe\r\n")
                                            << QStringLiteral("/opt/Muse/Muse.exe") << 18;
    // The paste lands between x and y. Its four remaining letters move the cursor from 1 to 5,
    // where counting the three dropped characters would give 8.
    QTest::newRow("lines joined, cursor after the paste") << QStringLiteral("xy") << 1 << QStringLiteral("ab\r\ncd\n")
                                                          << QStringLiteral("xabcdy") << 5;
    QTest::newRow("lone CR and LF") << QStringLiteral("曲") << 1 << QStringLiteral("\ra\nb\r") << QStringLiteral("曲ab")
                                    << 3;
    // Nothing is left of this paste, so text and cursor must stay as they were.
    QTest::newRow("only a line break") << QStringLiteral("name") << 4 << QStringLiteral("\r\n")
                                       << QStringLiteral("name") << 4;
}

void tst_singlelinefields::pasteDropsLineBreaks()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    QLineEdit field(before);
    // The field is never shown, so the polishing that showing would bring is asked for here,
    // before the paste.
    field.ensurePolished();
    field.setCursorPosition(cursor);
    // The spy is attached before the paste to catch every textEdited it causes. The loop below
    // checks what the signals carry, not how many arrive.
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    QApplication::clipboard()->setText(clipboard);
    field.paste();
    QCOMPARE(field.text(), after);
    QCOMPARE(field.cursorPosition(), cursorAfter);
    // Whoever listens to the user's edits sees the text the field keeps.
    for (const QList<QVariant> &signal : std::as_const(edited))
        QVERIFY(!signal.at(0).toString().contains(QLatin1Char('\n')));
}

void tst_singlelinefields::insertAndSetTextDropLineBreaks()
{
    QLineEdit field;
    field.ensurePolished();
    field.insert(QStringLiteral("a\r\nb"));
    QCOMPARE(field.text(), QStringLiteral("ab"));
    // setText replaces the earlier "ab" as a whole, so only "cd" may remain.
    field.setText(QStringLiteral("c\nd"));
    QCOMPARE(field.text(), QStringLiteral("cd"));
}

void tst_singlelinefields::editableListFieldTakesPart()
{
    QComboBox list;
    list.setEditable(true);
    // The combo box's inner line edit exists only once the box is editable, hence the order of
    // these calls.
    list.ensurePolished();
    QApplication::clipboard()->setText(QStringLiteral("*HEAD\r\n"));
    list.lineEdit()->paste();
    QCOMPARE(list.currentText(), QStringLiteral("*HEAD"));
}

void tst_singlelinefields::ownValidatorIsKept()
{
    QLineEdit field;
    // The field is the validator's parent and deletes it, so no cleanup is needed.
    auto *digits = new QIntValidator(0, 99, &field);
    field.setValidator(digits);
    // The validator is already set when the field is polished; the pointer comparison then shows
    // that it was neither replaced nor wrapped.
    field.ensurePolished();
    QCOMPARE(field.validator(), digits);
}

QTEST_MAIN(tst_singlelinefields)
#include "tst_singlelinefields.moc"
