// Tests of the display colour dialog: swatches from "quill.ini" with their fallbacks, the
// colour picker, what OK writes and announces, Cancel, and the preview read back per character.
#include "editor/CrLfPositions.h"
#include "platform/Settings.h"
#include "settings/frmColor.h"
#include "support/Controls.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <memory>

using testing::DialogKind;
using testing::TestPlatform;
using testing::control;

namespace {

using Colours = QList<QColor>;

// The position in this list is the row number of the dialog: row 0 is the preview's background,
// row 1 the plain text, rows 2 to 8 the tags. The fallback lists and the expected captions follow
// the same order, so a change here has to be made in all of them.
const QStringList keys{QStringLiteral("TextBox"), QStringLiteral("TextString"), QStringLiteral("HEAD"),
                       QStringLiteral("TEXT"),    QStringLiteral("STOP"),       QStringLiteral("MARK"),
                       QStringLiteral("WAVE"),    QStringLiteral("DRUM"),       QStringLiteral("FING")};

// The fallback colours, by their red, green and blue parts.
const Colours fallbacks{QColor(255, 255, 255), QColor(0, 0, 0),   QColor(0, 0, 255),
                        QColor(128, 64, 0),    QColor(255, 0, 0), QColor(0, 63, 155),
                        QColor(0, 255, 255),   QColor(255, 128, 0), QColor(0, 255, 0)};

// The same colours as they stand in the settings file: one decimal number with red in the lowest
// byte, then green, then blue. Row 3 is 128 + 64 * 256 = 16512, and row 5 is 63 * 256 + 155 *
// 65536 = 10174208.
const QStringList fallbackValues{QStringLiteral("16777215"), QStringLiteral("0"),        QStringLiteral("16711680"),
                                 QStringLiteral("16512"),    QStringLiteral("255"),      QStringLiteral("10174208"),
                                 QStringLiteral("16776960"), QStringLiteral("33023"),    QStringLiteral("65280")};

QFrame *swatch(const frmColor &dialog, int row)
{
    return control<QFrame>(dialog, QStringLiteral("picSwatch%1").arg(row));
}

// The colour is read from the palette's Window role, so the dialog has to show a swatch through
// that role and not through a style sheet or a pixmap.
QColor swatchColour(const frmColor &dialog, int row)
{
    return swatch(dialog, row)->palette().color(QPalette::Window);
}

Colours swatchColours(const frmColor &dialog)
{
    Colours colours;
    for (int row = 0; row < frmColor::rowCount; ++row)
        colours.append(swatchColour(dialog, row));
    return colours;
}

QPushButton *changeButton(const frmColor &dialog, int row)
{
    return control<QPushButton>(dialog, QStringLiteral("cmdChange%1").arg(row));
}

QPlainTextEdit *preview(const frmColor &dialog)
{
    return control<QPlainTextEdit>(dialog, QStringLiteral("rtbPreview"));
}

// Fires the timer's signal by name instead of waiting half a second. This also works on a dialog
// that was never shown, whose timer is not running, so a test decides itself when the preview is
// repainted.
void tick(const frmColor &dialog)
{
    QMetaObject::invokeMethod(control<QTimer>(dialog, QStringLiteral("tmrPreview")), "timeout");
}

// Text colour of the preview character at a CR LF offset.
QColor previewColourAt(const frmColor &dialog, int offset)
{
    const QTextDocument &document = *preview(dialog)->document();
    // QTextCursor takes only a non-const document; the cursor is used for reading alone.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat() describes the character before the cursor, hence the + 1. The document counts a
    // line break as one position where the offset counts CR and LF: offset 22, the asterisk of
    // TEXT, is position 20, so the cursor goes to 21.
    cursor.setPosition(crlf::toPosition(document, offset) + 1);
    return cursor.charFormat().foreground().color();
}

void writeSettingsFile(const TestPlatform &platform, const QByteArray &bytes)
{
    // The bytes replace the whole file, so a test controls the order of keys and sections and can
    // store broken values. The file is closed when this function returns, before a dialog reads
    // it.
    QFile file(platform.settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "key=value" lines of one section, in file order.
QStringList sectionLines(const QByteArray &file, const QByteArray &section)
{
    QStringList lines;
    bool inside = false;
    for (QByteArray line : file.split('\n')) {
        // Trimming drops the CR that splitting at LF leaves behind.
        line = line.trimmed();
        // A header switches collecting on for the wanted section and off for another one. A
        // section that is missing gives an empty list.
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && !line.isEmpty())
            lines.append(QString::fromLatin1(line));
    }
    return lines;
}

QStringList keyLines(const QStringList &values)
{
    QStringList lines;
    for (int row = 0; row < keys.size(); ++row)
        lines.append(keys.at(row) + QLatin1Char('=') + values.at(row));
    return lines;
}

} // namespace

// Each test builds a dialog on a fresh test platform, which supplies the settings file and plays
// the colour picker with answers queued beforehand. The dialog is then worked through its named
// child controls, and the result is read from the swatches, the preview and the bytes of the file.
class tst_frmcolor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void rows_data();
    void rows();
    void previewTimerRunsWhileOpen();
    void opening_data();
    void opening();
    void picker_data();
    void picker();
    void okWritesNineKeysInOrderThenAnnounces();
    void okRewritesExistingKeys();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void previewText();
    void previewColours_data();
    void previewColours();
    void previewFollowsSwatchOnTick();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmcolor::init()
{
    // Qt Test calls this before each data row too, so neither settings nor queued answers pass
    // from one row to the next.
    m_platform = std::make_unique<TestPlatform>();
}

void tst_frmcolor::cleanup()
{
    // Both results are taken out before the platform is destroyed, and the platform goes before
    // the checks, because a failing check returns at once and would leave it in place. An answer
    // still pending means that a picker the test expected never opened.
    const QStringList errors = m_platform->dialogs.errors();
    const int pending = m_platform->dialogs.pendingAnswers();
    m_platform.reset();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(pending, 0);
}

void tst_frmcolor::window()
{
    frmColor dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmColor"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("表示色"));
    QVERIFY(dialog.isModal());
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(control<QPushButton>(dialog, QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(dialog, QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
}

void tst_frmcolor::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");

    const char *const captions[] = {"テキストボックスの背景", "テキストボックスの文字", "*HEADの文字",
                                    "*TEXTの文字",            "*STOPの文字",            "*MARKの文字",
                                    "*WAVEの文字",            "*DRUMの文字",            "*FINGの文字"};
    for (int row = 0; row < frmColor::rowCount; ++row)
        QTest::addRow("%d", row) << row << QString::fromUtf8(captions[row]);
}

void tst_frmcolor::rows()
{
    QFETCH(int, row);
    QFETCH(QString, caption);

    frmColor dialog;
    auto *label = control<QLabel>(dialog, QStringLiteral("lblCaption%1").arg(row));
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->buddy(), changeButton(dialog, row));
    QCOMPARE(changeButton(dialog, row)->text(), QStringLiteral("変更"));
    QCOMPARE(swatch(dialog, row)->accessibleName(), caption);
    QVERIFY(swatch(dialog, row)->frameShape() != QFrame::NoFrame);
}

void tst_frmcolor::previewTimerRunsWhileOpen()
{
    frmColor dialog;
    auto *timer = control<QTimer>(dialog, QStringLiteral("tmrPreview"));
    QCOMPARE(timer->interval(), 500);
    // The timer is tied to the dialog being open: building the dialog does not start it, show()
    // does, and closing stops it again.
    QVERIFY(!timer->isActive());
    dialog.show();
    QVERIFY(timer->isActive());
    dialog.reject();
    QVERIFY(!timer->isActive());
}

void tst_frmcolor::opening_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Colours>("expected");

    // An empty byte array stands for no file at all: opening() then writes nothing.
    QTest::newRow("no settings file") << QByteArray() << fallbacks;
    QTest::newRow("no colour section")
        << QByteArray("[Muse]\r\nAutoIrowake=Yes\r\n") << fallbacks;
    // MARK shows the byte order best: 1193046 is 0x123456, so red is 0x56, green 0x34 and blue
    // 0x12.
    QTest::newRow("every key set")
        << QByteArray("[QUILL-Color]\r\nTextBox=0\r\nTextString=16777215\r\nHEAD=255\r\nTEXT=65280\r\n"
                      "STOP=16711680\r\nMARK=1193046\r\nWAVE=0\r\nDRUM=8421504\r\nFING=3\r\n")
        << Colours{QColor(0, 0, 0),     QColor(255, 255, 255), QColor(255, 0, 0),
                   QColor(0, 255, 0),   QColor(0, 0, 255),     QColor(0x56, 0x34, 0x12),
                   QColor(0, 0, 0),     QColor(128, 128, 128), QColor(3, 0, 0)};
    // Empty and zero differ: HEAD without a value falls back to blue, while STOP=0 is a valid
    // black.
    QTest::newRow("empty values take the fallback")
        << QByteArray("[QUILL-Color]\r\nTextBox=\r\nHEAD=\r\nSTOP=0\r\n")
        << Colours{fallbacks[0], fallbacks[1], fallbacks[2], fallbacks[3], QColor(0, 0, 0),
                   fallbacks[5], fallbacks[6], fallbacks[7], fallbacks[8]};
    // Only plain decimal digits up to 16777215 count. A trailing letter, a sign, a decimal point
    // or a hexadecimal prefix brings the fallback, and so does 16777216, one above the largest
    // colour. FING holds that largest value and is taken as white.
    QTest::newRow("values that are no colour number take the fallback")
        << QByteArray("[QUILL-Color]\r\nTextBox=white\r\nTextString=12x\r\nHEAD=-5\r\nTEXT=16777216\r\n"
                      "STOP= 255\r\nMARK=1.5\r\nWAVE=0x10\r\nDRUM=+7\r\nFING=16777215\r\n")
        << Colours{fallbacks[0], fallbacks[1], fallbacks[2], fallbacks[3], fallbacks[4],
                   fallbacks[5], fallbacks[6], fallbacks[7], QColor(255, 255, 255)};
}

void tst_frmcolor::opening()
{
    QFETCH(QByteArray, file);
    QFETCH(Colours, expected);

    if (!file.isEmpty())
        writeSettingsFile(*m_platform, file);
    frmColor dialog;
    QCOMPARE(swatchColours(dialog), expected);
}

void tst_frmcolor::picker_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("confirmed");

    for (int row = 0; row < frmColor::rowCount; ++row) {
        QTest::addRow("row %d confirmed", row) << row << true;
        QTest::addRow("row %d cancelled", row) << row << false;
    }
}

void tst_frmcolor::picker()
{
    QFETCH(int, row);
    QFETCH(bool, confirmed);

    const QColor chosen(12, 34, 56);
    // No colour in the answer plays the user cancelling the picker.
    m_platform->dialogs.answerColour(confirmed ? std::optional<QColor>(chosen) : std::nullopt);
    frmColor dialog;
    changeButton(dialog, row)->click();

    const QList<testing::DialogCall> calls = m_platform->dialogs.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, DialogKind::Colour);
    QCOMPARE(calls.first().owner, &dialog);
    // The picker has to open on the row's present colour, here the fallback, as no settings file
    // exists.
    QCOMPARE(calls.first().colour, fallbacks.at(row));
    Colours expected = fallbacks;
    if (confirmed)
        expected[row] = chosen;
    // All rows are compared, so a picker that changed a neighbouring swatch would fail too.
    QCOMPARE(swatchColours(dialog), expected);
}

void tst_frmcolor::okWritesNineKeysInOrderThenAnnounces()
{
    writeSettingsFile(*m_platform, "[Muse]\r\nAutoIrowake=Yes\r\n");
    m_platform->dialogs.answerColour(QColor(255, 0, 0));
    frmColor dialog;
    dialog.show();
    changeButton(dialog, 2)->click();

    QStringList linesWhenAnnounced;
    bool openWhenAnnounced = false;
    QString headWhenAnnounced;
    // The slot runs inside the emit, so it records what a listener finds at that moment: the new
    // values must already be readable and the dialog still open. Looking only after the click
    // could not tell whether writing came before the announcement.
    connect(&dialog, &frmColor::coloursApplied, this, [&] {
        linesWhenAnnounced = sectionLines(TestPlatform::readFile(m_platform->settingsFile()), "QUILL-Color");
        headWhenAnnounced = ReadSetting(QStringLiteral("QUILL-Color"), QStringLiteral("HEAD"));
        openWhenAnnounced = dialog.isVisible();
    });
    QSignalSpy applied(&dialog, &frmColor::coloursApplied);
    control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();

    QCOMPARE(applied.count(), 1);
    // Only HEAD was changed, to pure red with the number 255, yet OK writes the other eight rows
    // as well, with the fallbacks they show.
    QStringList expected = fallbackValues;
    expected[2] = QStringLiteral("255");
    QCOMPARE(linesWhenAnnounced, keyLines(expected));
    QCOMPARE(headWhenAnnounced, QStringLiteral("255"));
    QVERIFY(openWhenAnnounced);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QByteArray file = TestPlatform::readFile(m_platform->settingsFile());
    // Saving the colours must leave other sections of the shared file alone.
    QCOMPARE(sectionLines(file, "Muse"), QStringList{QStringLiteral("AutoIrowake=Yes")});
}

void tst_frmcolor::okRewritesExistingKeys()
{
    // Keys that already exist keep their place; broken and empty ones get the shown colour.
    writeSettingsFile(*m_platform, "[QUILL-Color]\r\nFING=3\r\nTEXT=abc\r\nHEAD=\r\n");
    frmColor dialog;
    control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();

    const QStringList lines = sectionLines(TestPlatform::readFile(m_platform->settingsFile()), "QUILL-Color");
    // FING keeps its valid 3, while TEXT and HEAD, which could not be read as colours, are
    // replaced by the fallbacks on show.
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("FING=3"), QStringLiteral("TEXT=16512"),
                                           QStringLiteral("HEAD=16711680")}));
    // Three keys were there and six are added; more lines would mean that an existing key was
    // written a second time.
    QCOMPARE(lines.size(), 9);
    QStringList expected = fallbackValues;
    expected[8] = QStringLiteral("3");
    for (int row = 0; row < keys.size(); ++row)
        QCOMPARE(ReadSetting(QStringLiteral("QUILL-Color"), keys.at(row)), expected.at(row));
}

void tst_frmcolor::cancelWritesNothing_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("no settings file") << QByteArray();
    // HEAD=abc makes the dialog show a fallback, but cancelling must not repair the stored value.
    QTest::newRow("colours stored")
        << QByteArray("[QUILL-Color]\r\nTextBox=0\r\nHEAD=abc\r\n[Muse]\r\nAutoIrowake=Yes\r\n");
}

void tst_frmcolor::cancelWritesNothing()
{
    QFETCH(QByteArray, file);

    if (!file.isEmpty())
        writeSettingsFile(*m_platform, file);
    m_platform->dialogs.answerColour(QColor(1, 2, 3));
    frmColor dialog;
    dialog.show();
    // A swatch is changed first, so that there is something for Cancel to throw away.
    changeButton(dialog, 0)->click();
    QSignalSpy applied(&dialog, &frmColor::coloursApplied);
    control<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();

    QCOMPARE(applied.count(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Without a file at the start there must be none at the end: neither opening the dialog nor
    // picking a colour may create it.
    QCOMPARE(QFile::exists(m_platform->settingsFile()), !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(TestPlatform::readFile(m_platform->settingsFile()), file);
}

void tst_frmcolor::previewText()
{
    frmColor dialog;
    const QString expected = QStringLiteral(
        "普通の文字\r\n*HEAD\"こんなかんじ\"\r\n*TEXT\"こんなかんじ\"\r\n*STOP\"こんなかんじ\"\r\n"
        "*MARK\"こんなかんじ\"\r\n*WAVE\"こんなかんじ\"\r\n*DRUM\"こんなかんじ\"\r\n*FING\"こんなかんじ\"");
    QCOMPARE(crlf::text(*preview(dialog)->document()), expected);
}

void tst_frmcolor::previewColours_data()
{
    // Offsets count CR LF as two. Tag lines start at 7, 22, 37 and so on in steps of 15, and their
    // closing quote lies 12 further on: 7 + 12 = 19 for HEAD. STOP's 43 is 37 + 6, the first
    // character between the quotes.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("row");

    QTest::newRow("first plain character") << 0 << 1;
    QTest::newRow("last plain character") << 4 << 1;
    QTest::newRow("HEAD asterisk") << 7 << 2;
    QTest::newRow("HEAD closing quote") << 19 << 2;
    QTest::newRow("TEXT asterisk") << 22 << 3;
    QTest::newRow("STOP argument") << 43 << 4;
    QTest::newRow("MARK closing quote") << 64 << 5;
    QTest::newRow("WAVE asterisk") << 67 << 6;
    QTest::newRow("DRUM closing quote") << 94 << 7;
    QTest::newRow("FING asterisk") << 97 << 8;
    QTest::newRow("last character") << 109 << 8;
}

void tst_frmcolor::previewColours()
{
    QFETCH(int, offset);
    QFETCH(int, row);

    // Nine different colours, so a character painted by the wrong row shows.
    Colours colours;
    for (int index = 0; index < frmColor::rowCount; ++index) {
        const QColor colour(20 * index + 10, 255 - 20 * index, 7 * index);
        colours.append(colour);
        // Packs the colour the way the settings store it. Row 2 is (50, 215, 14), which gives 50 +
        // 215 * 256 + 14 * 65536 = 972594.
        const int number = colour.red() | colour.green() << 8 | colour.blue() << 16;
        WriteSetting(QStringLiteral("QUILL-Color"), keys.at(index), QString::number(number));
    }
    frmColor dialog;
    tick(dialog);

    QCOMPARE(previewColourAt(dialog, offset), colours.at(row));
    // Row 0 colours no character; it is the background, held in the Base role.
    QCOMPARE(preview(dialog)->palette().color(QPalette::Base), colours.at(0));
    const QTextCursor caret = preview(dialog)->textCursor();
    // Painting the spans must not leave the visible caret moved or text selected.
    QCOMPARE(caret.position(), 0);
    QVERIFY(!caret.hasSelection());
}

void tst_frmcolor::previewFollowsSwatchOnTick()
{
    const QColor chosen(12, 34, 56);
    // Answers are used in the order they are queued: the first goes to row 3, the second to row 0.
    m_platform->dialogs.answerColour(chosen);
    m_platform->dialogs.answerColour(QColor(200, 100, 50));
    frmColor dialog;
    QCOMPARE(previewColourAt(dialog, 22), fallbacks.at(3));
    changeButton(dialog, 3)->click();
    changeButton(dialog, 0)->click();
    // Picking changes the swatch only. The dialog is not shown, so its timer stands still and the
    // preview keeps the old colour until the tick below.
    QCOMPARE(previewColourAt(dialog, 22), fallbacks.at(3));

    tick(dialog);
    QCOMPARE(previewColourAt(dialog, 22), chosen);
    // 22 and 34 are the first and last characters of the TEXT line; 19 and 37 are the closing
    // quote of HEAD and the asterisk of STOP on either side, which must keep their own colours.
    QCOMPARE(previewColourAt(dialog, 34), chosen);
    QCOMPARE(previewColourAt(dialog, 19), fallbacks.at(2));
    QCOMPARE(previewColourAt(dialog, 37), fallbacks.at(4));
    QCOMPARE(preview(dialog)->palette().color(QPalette::Base), QColor(200, 100, 50));
}

// The dialog is made of widgets, so the tests need a full application object and not just the core
// one.
QTEST_MAIN(tst_frmcolor)
#include "tst_frmcolor.moc"
