// Tests of the wizard's signature page and of a whole wizard run from the main window: the
// start question, the page's fields and defaults file, signature files, "次へ" with its
// fallbacks, and the full song skeleton of an untouched run.
#include "aids/SignatureFile.h"
#include "aids/frmSGSD.h"
#include "app/Form1.h"
#include "core/Cp932.h"
#include "editor/Document.h"
#include "editor/EditBuffer.h"
#include "editor/Opening.h"
#include "platform/AppValues.h"
#include "support/FailingDisk.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using platform::MessageAnswer;
using testing::DialogKind;
using testing::TestPlatform;

namespace {

// This order is shared by fieldTexts, fill, the keys in signatureSection and the label list in
// showsTextsAndLabelledFields. They are matched by index, so a change here has to be made in all
// of them.
const QStringList fieldNames = {"txtTitle", "txtArtist", "txtSanko", "txtDataMaker", "txtHPAddress",
                                "txtMailAddress"};

// A missing field ends the program through qFatal, so the result can be used without a null check.
QLineEdit *field(const QWidget &window, const QString &name)
{
    auto *box = window.findChild<QLineEdit *>(name);
    if (!box)
        qFatal("no field %s", qPrintable(name));
    return box;
}

QStringList fieldTexts(const QWidget &window)
{
    QStringList texts;
    for (const QString &name : fieldNames)
        texts << field(window, name)->text();
    return texts;
}

// Expects one text per entry of fieldNames, in that order. An empty text clears its field.
void fill(const QWidget &window, const QStringList &texts)
{
    for (int i = 0; i < fieldNames.size(); ++i)
        field(window, fieldNames.at(i))->setText(texts.at(i));
}

// For "cmdNext" this returns only after the modal parts page has closed, so the WizardScript that
// closes it must exist before the click.
void click(const QWidget &window, const char *name)
{
    auto *button = window.findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opening with WriteOnly replaces an existing file, and the bytes are on disk once the QFile is
// destroyed on return. A failing QVERIFY leaves just this helper; the calling test goes on,
// already marked as failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds the exact bytes a signature file is compared with: the section line, then the six keys in
// fixed order, each ended by CR LF, in code page 932. Empty values keep their key, so an empty
// artist gives "Artist=" and not a missing line.
QByteArray signatureSection(const QStringList &values)
{
    const QStringList keys = {"Title", "Artist", "Sanko", "DataMaker", "HPAddress", "MailAddress"};
    QString text = QStringLiteral("[QUILL署名]\r\n");
    for (int i = 0; i < keys.size(); ++i)
        text += keys.at(i) + QLatin1Char('=') + values.at(i) + QStringLiteral("\r\n");
    return core::cp932::encode(text);
}

// Acts on the modal windows of a wizard run in turn: for each step, waits until the
// window of that objectName is the active modal one, runs its check, then clicks its
// button (or closes it when the button name is empty).
class WizardScript : public QObject {
public:
    struct Step {
        QString window;
        QString button;
        // May be left empty. It runs while the window is still open, before the button click or
        // close is queued.
        std::function<void(QWidget *)> check;
    };

    // The timer needs a running event loop, so nothing happens until a modal window runs one. The
    // script can therefore be created before the click that opens its first window.
    explicit WizardScript(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &WizardScript::poll);
        m_timer.start();
    }

    // Names of the windows handled so far, in order. Tests compare it to prove that a page really
    // opened.
    QStringList seen;

private:
    void poll()
    {
        // Anything but the expected window leaves the step waiting for a later poll. Steps are
        // therefore handled strictly in order, and a window that has no step is neither clicked
        // nor closed.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_steps.isEmpty() || modal->objectName() != m_steps.first().window)
            return;
        // The step is copied out and removed before its check runs, so a later poll, while the
        // next page is open, already sees the following step.
        const Step step = m_steps.takeFirst();
        seen << modal->objectName();
        if (step.check)
            step.check(modal);
        // Queued, so this poll returns first: a timer does not fire again while its slot
        // runs, and the next window opens inside the click.
        if (step.button.isEmpty())
            QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(modal->findChild<QPushButton *>(step.button), &QPushButton::click,
                                      Qt::QueuedConnection);
        if (m_steps.isEmpty())
            m_timer.stop();
    }

    QList<Step> m_steps;
    QTimer m_timer;
};

} // namespace

class tst_frmsgsd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTextsAndLabelledFields();
    void loadEmptiesBufferAndReadsDefaults();
    void loadWithoutDefaultsFileShowsEmptyFields();
    void nextWritesFieldsAsTheyStandAndFillsFallbacks();
    void nextKeepsBlankTitle();
    void nextHandsTitleAndArtistToPartsPage();
    void closingPartsPageKeepsSignatureBlockOnly();
    void fallbacksAreNotRememberedForNextStart();
    void saveWritesFieldsWithoutFallbacks();
    void saveAsksWithFilterAndStartFolder();
    void saveCancelledWritesNothing();
    void saveRefusesCharactersShiftJisCannotHold();
    void nextKeepsDefaultsWholeWhenShiftJisCannotHoldAField();
    void fullDiskKeepsSignatureFilesWhole_data();
    void fullDiskKeepsSignatureFilesWhole();
    void openFillsFieldsAndMissingKeysEmptyThem();
    void openCancelledKeepsFields();

    void startAnsweredNoLeavesDocument();
    void closingSignaturePageLeavesEmptyUnnamedDocument();
    void untouchedRunWritesFullExample();

private:
    std::unique_ptr<frmSGSD> makePage();
    // The settings path is joined without a slash and so has to end in one, whereas root() has a
    // slash added wherever it is used here.
    QString defaultsPath() const { return m_platform->paths.settings + QStringLiteral("default_sgsd.ini"); }
    // A whole start from the main window, the windows handled by the script.
    void startFromMainWindow(Form1 &form, QList<WizardScript::Step> steps);

    // Created first in init and released last in cleanup, so the views, the buffer and the pages
    // live entirely within its lifetime.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QPlainTextEdit> m_view;
    std::unique_ptr<EditBuffer> m_buffer;
    // Stands in for the main window's "Text2" box, which startFromMainWindow passes to the wizard
    // in the same role.
    std::unique_ptr<QPlainTextEdit> m_scratch;
};

void tst_frmsgsd::init()
{
    m_platform = std::make_unique<TestPlatform>();
    // These values are global to the program, so they are reset to keep one test's settings out of
    // the next.
    appValues() = AppValues();
    // The folder lies below the test platform's root, so the platform has to be created first.
    appValues().startFolder = m_platform->root() + QStringLiteral("/songs");
    QVERIFY(QDir().mkpath(appValues().startFolder));
    m_view = std::make_unique<QPlainTextEdit>();
    m_buffer = std::make_unique<EditBuffer>(m_view.get());
    // The buffer and the scratch box start with text, so tests can tell whether a step emptied
    // them or left them alone.
    m_buffer->setText(QStringLiteral("old song\r\n"));
    m_scratch = std::make_unique<QPlainTextEdit>(QStringLiteral("left over"));
}

void tst_frmsgsd::cleanup()
{
    // The buffer works on the view and is released before it. All three go before the checks,
    // because a failing check returns at once and would skip anything placed after it.
    m_buffer.reset();
    m_view.reset();
    m_scratch.reset();
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join(u'\n')));
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

// Constructing the page already empties the buffer and reads the defaults file, so a test that
// needs defaults must write them first. The page works on this fixture's buffer and scratch box
// and must be gone before cleanup; the tests ensure that by holding it in a local variable.
std::unique_ptr<frmSGSD> tst_frmsgsd::makePage()
{
    return std::make_unique<frmSGSD>(*m_buffer, *m_scratch);
}

// StartWizard returns after the wizard's windows have closed, so a local script lives long enough
// to handle all of them.
void tst_frmsgsd::startFromMainWindow(Form1 &form, QList<WizardScript::Step> steps)
{
    auto *scratch = form.findChild<QPlainTextEdit *>(QStringLiteral("Text2"));
    QVERIFY(scratch);
    WizardScript script(std::move(steps));
    frmSGSD::StartWizard(&form, form.document(), form.buffer(), *scratch);
}

void tst_frmsgsd::showsTextsAndLabelledFields()
{
    const auto page = makePage();
    QCOMPARE(page->windowTitle(), QStringLiteral("Songseedへようこそ！！"));
    QStringList labelTexts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        labelTexts << label->text();
    QVERIFY(labelTexts.contains(QStringLiteral("Songseedへようこそ！！")));
    QVERIFY(labelTexts.contains(QStringLiteral("このツールは、初心者でも手軽にMUSEﾌｧｲﾙが作れる、\nとても簡単なウイザードです。")));
    auto *frame = page->findChild<QGroupBox *>();
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("これから作るMuseファイルの署名（Museファイルの先頭に挿入されます）"));

    const QStringList labels = {"タイトル", "アーティスト名", "参考文献", "データ入力者", "ＨＰアドレス", "メールアドレス"};
    // Starts below zero so that a first field at the very top would pass; every later field must
    // lie strictly below the one before it.
    int previousTop = -1;
    page->show();
    for (int i = 0; i < labels.size(); ++i) {
        QLineEdit *box = field(*page, fieldNames.at(i));
        QVERIFY(frame->isAncestorOf(box));
        const auto all = page->findChildren<QLabel *>();
        const auto label = std::find_if(all.begin(), all.end(), [&](QLabel *l) { return l->text() == labels.at(i); });
        QVERIFY2(label != all.end(), qPrintable(labels.at(i)));
        QCOMPARE((*label)->buddy(), box);
        // The fields sit inside the group box, so their positions are mapped to the page to be
        // comparable.
        QVERIFY(box->mapTo(page.get(), QPoint()).y() > previousTop);
        previousTop = box->mapTo(page.get(), QPoint()).y();
    }
    auto *save = page->findChild<QPushButton *>(QStringLiteral("cmdSaveSignature"));
    auto *open = page->findChild<QPushButton *>(QStringLiteral("cmdOpenSignature"));
    auto *next = page->findChild<QPushButton *>(QStringLiteral("cmdNext"));
    QCOMPARE(save->text(), QStringLiteral("署名ファイルの保存"));
    QCOMPARE(open->text(), QStringLiteral("署名ファイルを開く"));
    QCOMPARE(next->text(), QStringLiteral("次へ"));
    // Save stands to the left of open, and the next button lies below both.
    QVERIFY(save->mapTo(page.get(), QPoint()).x() < open->mapTo(page.get(), QPoint()).x());
    QVERIFY(next->mapTo(page.get(), QPoint()).y() > open->mapTo(page.get(), QPoint()).y());
}

void tst_frmsgsd::loadEmptiesBufferAndReadsDefaults()
{
    writeBytes(defaultsPath(), signatureSection({"前の曲", "誰か", "本", "私", "http://example.org/", "a@example.org"}));
    const auto page = makePage();
    QCOMPARE(m_buffer->text(), QString());
    QCOMPARE(fieldTexts(*page), QStringList({"前の曲", "誰か", "本", "私", "http://example.org/", "a@example.org"}));
}

void tst_frmsgsd::loadWithoutDefaultsFileShowsEmptyFields()
{
    const auto page = makePage();
    QCOMPARE(fieldTexts(*page), QStringList(6, QString()));
    // Reading absent defaults must not create the file.
    QVERIFY(!QFile::exists(defaultsPath()));
}

void tst_frmsgsd::nextWritesFieldsAsTheyStandAndFillsFallbacks()
{
    const auto page = makePage();
    fill(*page, {"Song", "", "", "Me", "", ""});
    // An empty button name closes the parts page without finishing it. The signature page still
    // ends as accepted.
    WizardScript script({{"frmSGSD2", QString(), {}}});
    click(*page, "cmdNext");
    // The file holds the fields as typed, with empty values, while the fields themselves now show
    // the fallbacks. The defaults must therefore be written before the fallbacks are filled in.
    QCOMPARE(TestPlatform::readFile(defaultsPath()), signatureSection({"Song", "", "", "Me", "", ""}));
    QCOMPARE(fieldTexts(*page), QStringList({"Song", "?????", "Nothing", "Me", "Nothing", "Nothing"}));
    QVERIFY(!page->isVisible());
    QCOMPARE(page->result(), int(QDialog::Accepted));
}

void tst_frmsgsd::nextKeepsBlankTitle()
{
    const auto page = makePage();
    // One space is not empty, so the title gets no fallback, whereas the empty artist does.
    fill(*page, {" ", "", "", "", "", ""});
    WizardScript script({{"frmSGSD2", QString(), {}}});
    click(*page, "cmdNext");
    QCOMPARE(field(*page, "txtTitle")->text(), QStringLiteral(" "));
    // Element 1 is the line below the opening rule. It is a leading space, the title and " / ", so
    // a title of one space gives three spaces before the slash.
    QCOMPARE(m_buffer->text().split(QStringLiteral("\r\n")).at(1), QStringLiteral("   / ????? (02/07/15)"));
    QVERIFY(TestPlatform::readFile(defaultsPath()).contains("Title= \r\n"));
}

void tst_frmsgsd::nextHandsTitleAndArtistToPartsPage()
{
    const auto page = makePage();
    fill(*page, {"", "Band", "", "", "", ""});
    QString shownTitle;
    // Starts as true, so the test also fails if the check on the parts page never runs.
    bool firstPageVisible = true;
    WizardScript script({{"frmSGSD2", QString(), [&](QWidget *parts) {
                              shownTitle = field(*parts, "txtTitle")->text();
                              firstPageVisible = page->isVisible();
                          }}});
    click(*page, "cmdNext");
    QCOMPARE(script.seen, QStringList{"frmSGSD2"});
    // The parts page gets the values after the fallbacks: the empty title became "Non-title", and
    // the artist is the typed one.
    QCOMPARE(shownTitle, QStringLiteral("Non-title / Band"));
    QVERIFY(!firstPageVisible);
}

void tst_frmsgsd::closingPartsPageKeepsSignatureBlockOnly()
{
    const auto page = makePage();
    WizardScript script({{"frmSGSD2", QString(), {}}});
    click(*page, "cmdNext");
    // The signature block is already in the buffer when the parts page opens. Closing that page
    // neither removes it nor adds any parts, and the scratch box stays untouched.
    QCOMPARE(m_buffer->text(), BuildSignatureBlock(SignatureFields().withFallbacks()));
    QCOMPARE(m_scratch->toPlainText(), QStringLiteral("left over"));
}

void tst_frmsgsd::fallbacksAreNotRememberedForNextStart()
{
    {
        const auto page = makePage();
        fill(*page, {"Song", "", "", "", "", ""});
        WizardScript script({{"frmSGSD2", QString(), {}}});
        click(*page, "cmdNext");
    }
    const auto again = makePage();
    QCOMPARE(fieldTexts(*again), QStringList({"Song", "", "", "", "", ""}));
}

void tst_frmsgsd::saveWritesFieldsWithoutFallbacks()
{
    // The path has no extension, and the file is expected under exactly this name.
    const QString path = m_platform->root() + QStringLiteral("/mine");
    const auto page = makePage();
    fill(*page, {"曲", "", "本", "", "", "m@example.org"});
    m_platform->dialogs.answerSaveFile(path);
    click(*page, "cmdSaveSignature");
    QCOMPARE(TestPlatform::readFile(path), signatureSection({"曲", "", "本", "", "", "m@example.org"}));
    // Saving by the button leaves empty fields empty; the fallbacks belong to the next button.
    QCOMPARE(fieldTexts(*page), QStringList({"曲", "", "本", "", "", "m@example.org"}));
    QVERIFY(m_platform->dialogs.messages().isEmpty());
}

void tst_frmsgsd::saveAsksWithFilterAndStartFolder()
{
    const auto page = makePage();
    // An empty optional stands for a cancelled dialog. Both answers are queued up front and used
    // by the two clicks below.
    m_platform->dialogs.answerSaveFile(std::nullopt);
    m_platform->dialogs.answerOpenFile(std::nullopt);
    click(*page, "cmdSaveSignature");
    click(*page, "cmdOpenSignature");
    const auto &calls = m_platform->dialogs.calls();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).kind, DialogKind::SaveFile);
    QCOMPARE(calls.at(1).kind, DialogKind::OpenFile);
    for (const auto &call : calls) {
        QCOMPARE(call.file.filter, QStringLiteral("QUILL署名ファイル(*.qsg)|*.qsg"));
        QCOMPARE(call.file.startFolder, appValues().startFolder);
        QCOMPARE(call.owner, page.get());
    }
    QVERIFY(calls.at(0).file.overwritePrompt);
    QCOMPARE(calls.at(0).file.title, QStringLiteral("署名ファイルの保存"));
    QCOMPARE(calls.at(1).file.title, QStringLiteral("署名ファイルを開く"));
}

void tst_frmsgsd::saveCancelledWritesNothing()
{
    const auto page = makePage();
    fill(*page, {"a", "b", "c", "d", "e", "f"});
    m_platform->dialogs.answerSaveFile(std::nullopt);
    click(*page, "cmdSaveSignature");
    QCOMPARE(fieldTexts(*page), QStringList({"a", "b", "c", "d", "e", "f"}));
    // The save button does not write the defaults file either.
    QVERIFY(!QFile::exists(defaultsPath()));
}

void tst_frmsgsd::saveRefusesCharactersShiftJisCannotHold()
{
    const QString path = m_platform->root() + QStringLiteral("/emoji.qsg");
    const auto page = makePage();
    // The musical note has no code in code page 932, so this artist cannot be written to a
    // signature file.
    fill(*page, {"Song", QStringLiteral("Band \U0001F3B5"), "", "", "", ""});
    m_platform->dialogs.answerSaveFile(path);
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    click(*page, "cmdSaveSignature");
    // The text is refused before a file is created, so not even an empty one is left behind. The
    // message shows the offending character.
    QVERIFY(!QFile::exists(path));
    const auto messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().icon, platform::MessageIcon::Warning);
    QVERIFY(messages.first().text.contains(QStringLiteral("\U0001F3B5")));
}

void tst_frmsgsd::nextKeepsDefaultsWholeWhenShiftJisCannotHoldAField()
{
    const QByteArray before = signatureSection({"前の曲", "誰か", "本", "私", "http://example.org/", "a@example.org"});
    writeBytes(defaultsPath(), before);
    const auto page = makePage();
    // The title could be written, the artist not: no key may change.
    fill(*page, {"Song", QStringLiteral("Band \U0001F3B5"), "", "", "", ""});
    m_platform->dialogs.answerMessage(MessageAnswer::Ok);
    WizardScript script({{"frmSGSD2", QString(), {}}});
    click(*page, "cmdNext");
    QCOMPARE(TestPlatform::readFile(defaultsPath()), before);
    const auto messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().icon, platform::MessageIcon::Warning);
    QVERIFY(messages.first().text.contains(QStringLiteral("\U0001F3B5")));
    // The defaults are only a convenience: the wizard still goes on.
    QCOMPARE(script.seen, QStringList{"frmSGSD2"});
    // The buffer holds Unicode text, so the character that the defaults file cannot take still
    // reaches the song.
    QVERIFY(m_buffer->text().contains(QStringLiteral("Song / Band \U0001F3B5")));
}

void tst_frmsgsd::fullDiskKeepsSignatureFilesWhole_data()
{
    // The column selects the way of saving. Both must leave the old file whole, but a failed save
    // by the button shows a Stop icon, while failed defaults give a Warning and the wizard goes
    // on.
    QTest::addColumn<bool>("defaults");
    QTest::newRow("a signature file saved by its button") << false;
    QTest::newRow("the defaults written by 次へ") << true;
}

// The disk takes no file larger than the old one: the shorter title alone would fit, the
// whole signature does not, so nothing of it may change.
void tst_frmsgsd::fullDiskKeepsSignatureFilesWhole()
{
    QFETCH(bool, defaults);
    const QString path = defaults ? defaultsPath() : m_platform->root() + QStringLiteral("/mine.qsg");
    const QByteArray before = signatureSection({"前の曲", "誰か", "本", "私", "http://example.org/", "a@example.org"});
    writeBytes(path, before);
    testing::FailingDisk disk;
    // Set to the old file's size, which writeBytes has already written through QFile without this
    // limit.
    disk.writeLimit = before.size();
    platform::install(&disk);
    // Removes the failing disk on every way out, including a failed check. Being declared after
    // the disk, the guard runs before the disk is destroyed. The cast gives the null pointer the
    // type that selects this overload of install.
    const auto realDisk = qScopeGuard([] { platform::install(static_cast<platform::FileWriteCalls *>(nullptr)); });
    const auto page = makePage();
    // In code page 932 the title shrinks from 6 bytes to 1, while the artist grows from 4 to 24.
    // The new signature is thus 15 bytes over the limit, although a write of the title alone would
    // fit.
    fill(*page, {"A", "長いアーティスト名の楽団", "本", "私", "http://example.org/", "a@example.org"});
    // Only the defaults case opens the parts page. The optional lets the script be built in place,
    // as a QObject cannot be moved, and keeps it alive for the check of its seen list at the end.
    std::optional<WizardScript> script;
    if (defaults) {
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);
        script.emplace(QList<WizardScript::Step>{{"frmSGSD2", QString(), {}}});
        click(*page, "cmdNext");
    } else {
        m_platform->dialogs.answerSaveFile(path);
        m_platform->dialogs.answerMessage(MessageAnswer::Ok);
        click(*page, "cmdSaveSignature");
    }

    QVERIFY(TestPlatform::readFile(path) == before);
    const auto messages = m_platform->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    const QString reason = QStringLiteral(" に保存できませんでした。");
    // The message must name the file directly before the reason and close with the line about the
    // full disk.
    QVERIFY2(messages.first().text.contains(path + reason), qPrintable(messages.first().text));
    QVERIFY2(messages.first().text.endsWith(QStringLiteral("\r\nディスクの空き容量が足りません。")),
             qPrintable(messages.first().text));
    QCOMPARE(messages.first().icon, defaults ? platform::MessageIcon::Warning : platform::MessageIcon::Stop);
    if (defaults)
        QCOMPARE(script->seen, QStringList{"frmSGSD2"});
}

void tst_frmsgsd::openFillsFieldsAndMissingKeysEmptyThem()
{
    // "Sanko" is left out on purpose: its field held "reference" and must come back empty, so
    // opening a file replaces all six fields and keeps no old value.
    const QString path = m_platform->writeFile(
        QStringLiteral("songs/other.qsg"),
        core::cp932::encode(QStringLiteral("[QUILL署名]\r\nTitle=別の曲\r\nArtist=誰か\r\nDataMaker=私\r\n"
                                               "HPAddress=http://example.org/\r\nMailAddress=x@example.org\r\n")));
    const auto page = makePage();
    fill(*page, {"a", "b", "reference", "d", "e", "f"});
    m_platform->dialogs.answerOpenFile(path);
    click(*page, "cmdOpenSignature");
    QCOMPARE(fieldTexts(*page), QStringList({"別の曲", "誰か", "", "私", "http://example.org/", "x@example.org"}));

    // A file that does not exist behaves like one without keys: all fields become empty and no
    // message appears.
    m_platform->dialogs.answerOpenFile(m_platform->root() + QStringLiteral("/songs/missing.qsg"));
    click(*page, "cmdOpenSignature");
    QCOMPARE(fieldTexts(*page), QStringList(6, QString()));
    QVERIFY(m_platform->dialogs.messages().isEmpty());
}

void tst_frmsgsd::openCancelledKeepsFields()
{
    const auto page = makePage();
    fill(*page, {"a", "b", "c", "d", "e", "f"});
    m_platform->dialogs.answerOpenFile(std::nullopt);
    click(*page, "cmdOpenSignature");
    QCOMPARE(fieldTexts(*page), QStringList({"a", "b", "c", "d", "e", "f"}));
}

void tst_frmsgsd::startAnsweredNoLeavesDocument()
{
    const QString path = m_platform->writeFile(QStringLiteral("songs/song.mus"), "#A0 |cde\r\n");
    Form1 form;
    QVERIFY(form.opening().open({OpenSource::Browser, path}).result == Opening::LoadResult::Loaded);
    // Changing the text after opening makes the document modified, so there is something for the
    // question to protect.
    form.buffer().setText(QStringLiteral("#A0 |cdef"));
    m_platform->dialogs.answerMessage(MessageAnswer::No);
    // After "No" the page must not open, so this step should stay unused. It is there to close the
    // page if it opens after all, so that the run can end and the comparisons below can report it.
    startFromMainWindow(form, {{"frmSGSD", QString(), {}}});
    const auto question = m_platform->dialogs.messages().first();
    QCOMPARE(question.text, QStringLiteral("この文書のこれまでの変更が破棄されます。続けますか？"));
    QCOMPARE(question.title, QStringLiteral("Songseedの起動"));
    QCOMPARE(form.buffer().text(), QStringLiteral("#A0 |cdef"));
    QCOMPARE(form.document().name(), path);
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillnote --") + path + QStringLiteral(" *"));
    QVERIFY(form.document().isModified());
}

void tst_frmsgsd::closingSignaturePageLeavesEmptyUnnamedDocument()
{
    const QString path = m_platform->writeFile(QStringLiteral("songs/song.mus"), "#A0 |cde\r\n");
    Form1 form;
    QVERIFY(form.opening().open({OpenSource::Browser, path}).result == Opening::LoadResult::Loaded);
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);
    QStringList seen;
    // The check runs while the signature page is open, so it records that the buffer is already
    // empty before any button is pressed. Cancelling the page does not bring the old song back.
    startFromMainWindow(form, {{"frmSGSD", QString(), [&](QWidget *) { seen << form.buffer().text(); }}});
    QCOMPARE(seen, QStringList{QString()});
    QCOMPARE(form.buffer().text(), QString());
    QCOMPARE(form.document().name(), QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillnote --"));
    // Leaving at the first page must not touch the MIDI output.
    QCOMPARE(m_platform->midi.events.size(), 0);
}

void tst_frmsgsd::untouchedRunWritesFullExample()
{
    Form1 form;
    form.buffer().setText(QStringLiteral("earlier text"));
    m_platform->dialogs.answerMessage(MessageAnswer::Yes);
    // The second page opens inside the click on the first, so both steps are handled by nested
    // event loops within this one call.
    startFromMainWindow(form, {{"frmSGSD", "cmdNext", {}}, {"frmSGSD2", "cmdFinish", {}}});
    // The first eight lines are the signature block with every fallback filled in; the rest comes
    // from finishing the parts page with its initial settings.
    const QStringList expected = {
        "!______________________________________________________",
        " Non-title / ????? (02/07/15)",
        "",
        " 参考: Nothing",
        " Data: ?????",
        "  Hp : Nothing",
        " Mail: Nothing",
        "______________________________________________________!",
        "*HEAD\"Non-title / ?????\"",
        "%%120 \\=",
        "@A P001 S0 R40 W0 Q0 V100;グランドピアノ",
        "@Z P001 S0 R40 W0 Q0 V100;スダンダード",
        ";このテンプレートをコピーして、曲を入力するとより簡単。",
        "#A0 |",
        "#Z0 |",
        ";テンプレートここまで",
        "",
        "#A0 |",
        "#Z0 |",
    };
    // join puts CR LF between the lines, so the one after the last line is added by hand.
    QCOMPARE(form.buffer().text(), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QVERIFY(form.document().isModified());
    // Finishing the parts page empties the scratch box, unlike closing it, which leaves the text
    // as it was.
    QVERIFY(form.findChild<QPlainTextEdit *>(QStringLiteral("Text2"))->toPlainText().isEmpty());
    const auto &events = m_platform->midi.events;
    // The run does use the MIDI output, and the last thing recorded must be its closing, so the
    // device is not left open.
    QCOMPARE(events.last().kind, testing::RecordingMidiOutput::Event::Close);
}

QTEST_MAIN(tst_frmsgsd)
#include "tst_frmsgsd.moc"
