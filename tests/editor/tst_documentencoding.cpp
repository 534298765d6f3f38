// The document's encoding: what opening picks for each kind of file, that Save writes the
// same bytes back, round after round, Save As with its encoding choice and a round trip in
// each encoding, the Shift-JIS warning only for Shift-JIS, and the question about bytes the
// encoding lacks.
#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"
#include "editor/Opening.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using platform::MessageAnswer;
using core::encoding::Encoding;
using testing::DialogKind;
using testing::TestPlatform;

// The data rows keep their values by metatype, so addColumn, addRow and QFETCH can carry an
// Encoding once it is declared here, outside the unnamed namespace.
Q_DECLARE_METATYPE(Encoding)

namespace {

// These tests open songs only.
void noArchive(const QString &archive)
{
    // QFAIL records the failure and returns from this function only, so Opening carries on after
    // it.
    QFAIL(qPrintable(QStringLiteral("no archive expected: ") + archive));
}

// The title makes the encodings give different bytes, and the text ends in a line end of its own,
// so the one a save adds shows up as a second.
const QString song = QStringLiteral("*HEAD\"春の歌\"\r\n@A o4c4d4e4\r\n");

// A file as this program writes it: the signature line, the text and a last line end.
QByteArray ownFile(const QString &text, Encoding encoding)
{
    // fileText adds the signature line and the line end while the text is still characters; encode
    // then turns the whole into bytes and puts the mark, if the encoding has one, in front.
    return core::encoding::encode(document::fileText(text), encoding);
}

} // namespace

// Each test runs between init and cleanup on a fresh platform, view and text. Dialogs are
// scripted: a test queues its answers before the call that shows them, and cleanup fails if one is
// left over. Expected files come from ownFile, so loads and saves are checked against the
// encoder's bytes.
class tst_documentencoding : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openPicksTheEncoding_data();
    void openPicksTheEncoding();
    void bytesTheEncodingLacksAreAskedAbout_data();
    void bytesTheEncodingLacksAreAskedAbout();
    void editedAndSavedAgainKeepsTheBytes_data();
    void editedAndSavedAgainKeepsTheBytes();
    void saveAsOffersTheEncoding();
    void saveAsRoundTrip_data();
    void saveAsRoundTrip();
    void ownUtf8FileReopensAsUtf8();
    void limitWarningCountsTheEncodedFile_data();
    void limitWarningCountsTheEncodedFile();
    void newDocumentIsShiftJis();

private:
    QString file(const QString &name, const QByteArray &bytes) const;

    // Declared before the view and the Opening, so it is destroyed after them.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    // This and m_document point into the EditorText that init makes. Each init sets them anew and
    // cleanup does not clear them, so use them only inside a test.
    EditBuffer *m_buffer = nullptr;     // the text's
    Document *m_document = nullptr;     // the text's
    std::unique_ptr<Opening> m_opening;
};

void tst_documentencoding::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // The Save As tests name paths under this folder themselves, so it has to exist before any of
    // them saves.
    QVERIFY(QDir().mkpath(m_platform->root() + QStringLiteral("/songs")));
    m_view = std::make_unique<QPlainTextEdit>();
    auto *text = new EditorText(m_view.get());
    m_buffer = &text->buffer();
    m_document = &text->document();
    m_opening = std::make_unique<Opening>(*text, nullptr, noArchive);
}

// Takes things down in the reverse order of init. The dialogs belong to the platform, so both
// checks on them come before its reset.
void tst_documentencoding::cleanup()
{
    m_opening.reset();
    m_view.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    // An answer still queued means that a dialog the test counted on never appeared.
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

QString tst_documentencoding::file(const QString &name, const QByteArray &bytes) const
{
    return m_platform->writeFile(QStringLiteral("songs/") + name, bytes);
}

void tst_documentencoding::openPicksTheEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");

    // A load drops our signature line and the line end our save added.
    for (const Encoding encoding : core::encoding::all()) {
        // The name goes into the row's title, so a failure tells which encoding broke.
        const QString name = core::encoding::displayName(encoding);
        QTest::addRow("saved here in %s", qPrintable(name)) << ownFile(song, encoding) << encoding << song;
    }
    // Not valid Shift-JIS: the title's last character ends in byte 8C, which starts a pair, and
    // the quote 22 after it cannot be a second byte.
    QTest::newRow("UTF-8 Japanese from elsewhere") << song.toUtf8() << Encoding::Utf8 << song;
    QTest::newRow("Shift-JIS from elsewhere") << core::cp932::encode(song) << Encoding::ShiftJis << song;
    // Half-width ﾃｽ (C3 BD) is also UTF-8 "ý": a file valid in both is Shift-JIS.
    QTest::newRow("Shift-JIS valid as UTF-8") << QByteArray("*TEXT\"\xC3\xBD\"\r\n") << Encoding::ShiftJis
                                              << QStringLiteral("*TEXT\"ﾃｽ\"\r\n");
    // Plain ASCII is the same in Shift-JIS and UTF-8, so the bytes decide nothing and Shift-JIS is
    // taken.
    QTest::newRow("ASCII") << QByteArray("@A o4c4\r\n") << Encoding::ShiftJis << QStringLiteral("@A o4c4\r\n");
}

// Open takes the encoding from the bytes, and Save without a change writes every byte of the
// file back as it was, mark included; a file from elsewhere gets what every save adds: our
// signature line and the last line end.
void tst_documentencoding::openPicksTheEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    const QString path = file(QStringLiteral("song.mus"), bytes);
    // Watches from before the open. A new document is already Shift-JIS, so opening such a file
    // changes nothing and sends no signal; the other encodings send one.
    QSignalSpy told(m_document, &Document::encodingChanged);

    QCOMPARE(m_opening->open({OpenSource::Browser, path}).result, Opening::LoadResult::Loaded);
    QCOMPARE(m_document->encoding(), encoding);
    QCOMPARE(told.size(), encoding == Encoding::ShiftJis ? 0 : 1);
    QCOMPARE(m_buffer->text(), text);
    QVERIFY(m_document->DocumentIsUnchanged());

    QVERIFY(m_document->SaveDocument());
    const QByteArray saved = TestPlatform::readFile(path);
    QCOMPARE(saved, ownFile(text, encoding));
    // Encoding an empty text leaves only the mark, or nothing where the encoding has none. For
    // UTF-8 BOM that is EF BB BF, and cutting it from the encoded line end leaves 0D 0A.
    const QByteArray mark = core::encoding::encode(QString(), encoding);
    const QByteArray lineEnd = core::encoding::encode(QStringLiteral("\r\n"), encoding).mid(mark.size());
    QVERIFY(saved.startsWith(mark));
    // The first half holds for files saved here. A file from elsewhere must reappear whole behind
    // the new signature line, without its mark, which now stands at the front, and with one more
    // line end.
    QVERIFY(saved == bytes || saved.endsWith(bytes.mid(mark.size()) + lineEnd));
    QCOMPARE(m_platform->dialogs.calls().size(), 0);
}

void tst_documentencoding::bytesTheEncodingLacksAreAskedAbout_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("text");

    const QString tail = QStringLiteral("\r\n読めない部分を「\uFFFD」に置き換えて開きますか？");
    // FF belongs to neither encoding, so the question speaks of Shift-JIS. Bytes count from 1: o,
    // 4 and c are 1 to 3, FF is 4.
    QTest::newRow("valid in neither") << QByteArray("o4c\xFF\r\n")
                                      << QStringLiteral(" には Shift-JIS の文字として読めないバイトがあります（4 バイト目）。") + tail
                                      << QStringLiteral("o4c\uFFFD\r\n");
    // The mark settles the encoding, and its three bytes count too: o is 4, 4 is 5 and C3 is 6. C3
    // needs a continuation byte and 0D is none, so only C3 is replaced and the line end stays.
    QTest::newRow("UTF-8 mark, then a bad byte")
        << QByteArray("\xEF\xBB\xBF" "o4\xC3\r\n")
        << QStringLiteral(" には UTF-8 BOM の文字として読めないバイトがあります（6 バイト目）。") + tail
        << QStringLiteral("o4\uFFFD\r\n");
}

void tst_documentencoding::bytesTheEncodingLacksAreAskedAbout()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, question);
    QFETCH(QString, text);
    const QString path = file(QStringLiteral("bad.mus"), bytes);
    // Yes accepts the replacement, so the open below ends in Loaded.
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);

    QCOMPARE(m_opening->open({OpenSource::Browser, path}).result, Opening::LoadResult::Loaded);

    QCOMPARE(m_platform->dialogs.messages().size(), 1);
    QCOMPARE(m_platform->dialogs.messages()[0].text, QStringLiteral("ファイル ") + path + question);
    QCOMPARE(m_buffer->text(), text);
}

void tst_documentencoding::editedAndSavedAgainKeepsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    for (const Encoding encoding : core::encoding::all()) {
        const QString name = core::encoding::displayName(encoding);
        QTest::addRow("saved here in %s", qPrintable(name)) << ownFile(song, encoding) << song;
        // The added line end is the only one after the text, and the load must take it off again.
        QTest::addRow("saved here in %s, no line end after the text", qPrintable(name))
            << ownFile(QStringLiteral("@A o4c4"), encoding) << QStringLiteral("@A o4c4");
    }
    QTest::newRow("saved here, empty text") << ownFile(QString(), Encoding::ShiftJis) << QString();
    // Only one line end is dropped on load; the three that belong to the text stay.
    QTest::newRow("saved here, blank lines at the end")
        << ownFile(QStringLiteral("@A\r\n\r\n\r\n"), Encoding::ShiftJis) << QStringLiteral("@A\r\n\r\n\r\n");
    // A file from elsewhere loads whole; its first save adds what every save adds, once.
    QTest::newRow("from elsewhere") << core::cp932::encode(song) << song;
}

// Open, a change taken back, Save: three rounds give the same file, which holds the text
// the buffer showed.
void tst_documentencoding::editedAndSavedAgainKeepsTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = file(QStringLiteral("song.mus"), bytes);
    // Worked out once, before the first round. For the file from elsewhere it differs from bytes
    // by what the first save adds, and later rounds must not add it again.
    const QByteArray saved = ownFile(text, core::encoding::decode(bytes).encoding);

    for (int round = 1; round <= 3; ++round) {
        QCOMPARE(m_opening->open({OpenSource::Browser, path}).result, Opening::LoadResult::Loaded);
        QCOMPARE(m_buffer->text(), text);
        // Types an x at the end, then selects it and replaces it with nothing. With empty text the
        // length goes 0, 1, 0. The text is as before, yet the document counts as modified, so the
        // save starts from a changed document.
        m_buffer->setSelStart(m_buffer->length());
        m_buffer->setSelText(QStringLiteral("x"));
        m_buffer->setSelStart(m_buffer->length() - 1);
        m_buffer->setSelLength(1);
        m_buffer->setSelText(QString());
        QVERIFY(m_document->isModified());
        QVERIFY(m_document->SaveDocument());
        QVERIFY2(TestPlatform::readFile(path) == saved, qPrintable(QStringLiteral("round %1").arg(round)));
    }
    QCOMPARE(m_platform->dialogs.calls().size(), 0);
}

void tst_documentencoding::saveAsOffersTheEncoding()
{
    const QString path = file(QStringLiteral("le.mus"), ownFile(song, Encoding::Utf16Le));
    QVERIFY(m_opening->open({OpenSource::Browser, path}).result == Opening::LoadResult::Loaded);
    // No path stands for a cancelled dialog: Save As must return false and leave the encoding
    // alone.
    m_platform->dialogs.answerSaveFile(std::nullopt);

    QVERIFY(!m_document->SaveDocumentAs());

    const testing::DialogCall call = m_platform->dialogs.calls().constFirst();
    QCOMPARE(call.kind, DialogKind::SaveFile);
    QCOMPARE(call.choice.label, QStringLiteral("文字コード(&E):"));
    // The order matters: other tests pick a choice by the encoding's index in all().
    QCOMPARE(call.choice.choices,
             (QStringList{"Shift-JIS", "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE"}));
    // initial is an index; value() gives an empty string if it is out of range, so the comparison
    // fails instead of the access.
    QCOMPARE(call.choice.choices.value(call.choice.initial), QStringLiteral("UTF-16 LE"));
    QCOMPARE(m_document->encoding(), Encoding::Utf16Le);
}

void tst_documentencoding::saveAsRoundTrip_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("warned");
    for (const Encoding encoding : core::encoding::all())
        QTest::addRow("%s", qPrintable(core::encoding::displayName(encoding)))
            << encoding << (encoding == Encoding::ShiftJis);
}

// Characters Shift-JIS lacks are asked about only when Shift-JIS is written.
void tst_documentencoding::saveAsRoundTrip()
{
    QFETCH(Encoding, encoding);
    QFETCH(bool, warned);
    // Shift-JIS has neither ♫ nor é; the song before them fits every encoding.
    const QString text = song + QStringLiteral("*TEXT\"♫ café\"\r\n");
    m_buffer->setText(text);
    const QString path = m_platform->root() + QStringLiteral("/songs/saved.mus");
    m_platform->dialogs.answerSaveFileChoosing(path, int(core::encoding::all().indexOf(encoding)));
    // Queued only when the warning is due, since cleanup rejects unused answers.
    if (warned)
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    QVERIFY(m_document->SaveDocumentAs());

    QCOMPARE(m_platform->dialogs.messages().size(), warned ? 1 : 0);
    QCOMPARE(m_document->encoding(), encoding);
    QCOMPARE(m_document->isModified(), false);
    QCOMPARE(TestPlatform::readFile(path), ownFile(text, encoding));

    // A second view and text read the file back, so nothing the first document remembers can help;
    // the encoding must come from the bytes.
    QPlainTextEdit otherView;
    auto *other = new EditorText(&otherView);
    Document &reopened = other->document();
    QCOMPARE(Opening(*other, nullptr, noArchive).open({OpenSource::Browser, path}).result, Opening::LoadResult::Loaded);
    QCOMPARE(reopened.encoding(), encoding);
    // The text comes back as it was; Shift-JIS has "?" for the rest.
    QString expected = text;
    // The line's "♫ café" comes back as "? caf?", one mark for each character.
    if (warned)
        expected.replace(QStringLiteral("♫"), QStringLiteral("?")).replace(QStringLiteral("é"), QStringLiteral("?"));
    QCOMPARE(other->buffer().text(), expected);
}

// "ああ" alone is valid Shift-JIS as UTF-8; our signature line in UTF-8 is not, so every
// file saved here in UTF-8 comes back as UTF-8.
void tst_documentencoding::ownUtf8FileReopensAsUtf8()
{
    // The UTF-8 bytes E3 81 82 E3 81 82 also read as the Shift-JIS pairs E381, 82E3 and 8182.
    QCOMPARE(core::encoding::decode(QStringLiteral("ああ\r\n").toUtf8()).encoding, Encoding::ShiftJis);
    m_buffer->setText(QStringLiteral("ああ"));
    const QString path = m_platform->root() + QStringLiteral("/songs/aa.mus");
    m_platform->dialogs.answerSaveFileChoosing(path, int(core::encoding::all().indexOf(Encoding::Utf8)));
    QVERIFY(m_document->SaveDocumentAs());

    // Empties the buffer so that the text compared at the end can only come from the file. This
    // leaves an unsaved change, which the open asks about.
    m_buffer->setText(QString());
    // The emptied text is not kept.
    m_platform->dialogs.answerMessage(MessageAnswer::No);
    QCOMPARE(m_opening->open({OpenSource::Browser, path}).result, Opening::LoadResult::Loaded);
    QCOMPARE(m_document->encoding(), Encoding::Utf8);
    QCOMPARE(m_buffer->text(), QStringLiteral("ああ"));
}

void tst_documentencoding::limitWarningCountsTheEncodedFile_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("warned");
    QTest::newRow("Shift-JIS") << Encoding::ShiftJis << false;
    QTest::newRow("UTF-8") << Encoding::Utf8 << false;
    QTest::newRow("UTF-16 LE") << Encoding::Utf16Le << true;
}

// 200000 ASCII characters open as Shift-JIS or UTF-8, but not as 400000 bytes of UTF-16.
void tst_documentencoding::limitWarningCountsTheEncodedFile()
{
    QFETCH(Encoding, encoding);
    QFETCH(bool, warned);
    QString text;
    // 98 letters and a line end make 100 characters; 2000 lines make 200000. At two bytes each,
    // UTF-16 passes 256KB, which is 262144 bytes.
    for (int line = 0; line < 2000; ++line)
        text += QString(98, QLatin1Char('a')) + QStringLiteral("\r\n");
    m_buffer->setText(text);
    const QString path = m_platform->root() + QStringLiteral("/songs/big.mus");
    m_platform->dialogs.answerSaveFileChoosing(path, int(core::encoding::all().indexOf(encoding)));
    if (warned)
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);

    // The warning does not stop the save: it succeeds in all three rows, and the big file is there
    // for the open below.
    QVERIFY(m_document->SaveDocumentAs());

    QCOMPARE(m_platform->dialogs.messages().size(), warned ? 1 : 0);
    if (warned) {
        QVERIFY(m_platform->dialogs.messages()[0].text.startsWith(QStringLiteral("この文書は 256KB を超えている")));
        // The open shows a message of its own when it refuses the file, so it needs a second
        // answer.
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    }
    QCOMPARE(m_opening->open({OpenSource::Browser, path}).result,
             warned ? Opening::LoadResult::NotLoaded : Opening::LoadResult::Loaded);
}

void tst_documentencoding::newDocumentIsShiftJis()
{
    QCOMPARE(m_document->encoding(), Encoding::ShiftJis);
    const QString path = file(QStringLiteral("u.mus"), song.toUtf8());
    QVERIFY(m_opening->open({OpenSource::Browser, path}).result == Opening::LoadResult::Loaded);
    QCOMPARE(m_document->encoding(), Encoding::Utf8);

    // The UTF-8 of the file opened before must not carry over to the new document.
    m_document->NewDocument();

    QCOMPARE(m_document->encoding(), Encoding::ShiftJis);
    m_platform->dialogs.answerSaveFile(std::nullopt);
    m_document->SaveDocumentAs();
    // Index 0 is Shift-JIS in the list, so the dialog starts from the new document's encoding.
    QCOMPARE(m_platform->dialogs.calls().constLast().choice.initial, 0);
}

// Supplies main with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_documentencoding)
#include "tst_documentencoding.moc"
