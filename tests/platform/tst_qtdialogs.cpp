// Tests of the real Qt dialogs behind the program's questions: each file dialog is titled as
// asked and owned by the window that asked, it returns exactly the file clicked or typed
// (quotes and all), a message box is centred on that window, and file icons come without a
// look-up per file type.
#include "platform/QtDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using platform::QtDialogs;

namespace {

// Runs inspect on the modal dialog once it is up, then closes it with Escape's answer.
class WhileModal : public QObject {
public:
    explicit WhileModal(std::function<void(QDialog *)> inspect)
        : m_inspect(std::move(inspect))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            m_inspect(dialog);
            seen = true;
            dialog->reject();
        });
        m_timer.start();
    }
    bool seen = false;

private:
    std::function<void(QDialog *)> m_inspect;
    QTimer m_timer;
};

// Answers the dialogs as a user does: act is called on the file dialog until it has done its
// part (clicked or typed a name and asked for Open or Save); every question on top of it is
// kept and answered Yes. Whatever is still open after the deadline is closed, so a dialog
// that refuses the name fails the test instead of hanging it.
class AnswerDialogs : public QObject {
public:
    explicit AnswerDialogs(std::function<bool(QFileDialog *)> act)
        : m_act(std::move(act))
    {
        m_deadline.start();
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (m_deadline.hasExpired(60000)) {
                if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                        leftOpenWith = edit->text();
                    dialog->reject();
                }
                timedOut = true;
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                questions.append(box->text());
                QAbstractButton *yes = box->button(QMessageBox::Yes);
                QTest::mouseClick(yes ? yes : box->buttons().constFirst(), Qt::LeftButton);
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !m_done) {
                m_done = dialog->isVisible() && m_act(dialog);
            }
        });
        m_timer.start();
    }
    QStringList questions;
    bool timedOut = false;
    QString leftOpenWith; // the name box of a file dialog still open at the deadline

private:
    std::function<bool(QFileDialog *)> m_act;
    QElapsedTimer m_deadline;
    QTimer m_timer;
    bool m_done = false;
};

// Presses the dialog's Open or Save button once this call has returned, so that a question
// it asks runs its own loop outside the caller.
void pressAcceptButton(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen
                                              ? QDialogButtonBox::Open : QDialogButtonBox::Save);
    QTimer::singleShot(0, accept, [accept] { QTest::mouseClick(accept, Qt::LeftButton); });
}

// The list or the detail view, whichever the dialog shows.
QAbstractItemView *shownView(QFileDialog *dialog)
{
    return dialog->viewMode() == QFileDialog::List
               ? static_cast<QAbstractItemView *>(dialog->findChild<QListView *>(QStringLiteral("listView")))
               : dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
}

// True once the dialog shows every entry of folder.
bool listed(QFileDialog *dialog, const QDir &folder)
{
    QAbstractItemView *view = shownView(dialog);
    return view->model()->rowCount(view->rootIndex()) == folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

// Types text key by key; a character beyond the keyboard's comes as an input method sends it.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QApplication::sendEvent(widget, &commit);
        }
    }
}

// Does what a user does in the dialog with name: picks it in the list ("click"), types it
// ("type"; "type, then filters" then picks the text filter and back, so the name gets the
// filter's extension while the list of types has the focus) or takes it as offered
// ("proposed"). False while the dialog is not ready for that yet.
bool actAsUser(QFileDialog *dialog, const QDir &folder, const QString &how, const QString &name)
{
    if (!listed(dialog, folder) || QApplication::activeWindow() != dialog) {
        dialog->activateWindow();
        return false;
    }
    if (how == QLatin1String("click")) {
        QAbstractItemView *view = shownView(dialog);
        const QModelIndex row = qobject_cast<QFileSystemModel *>(view->model())->index(folder.filePath(name));
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    } else if (how.startsWith(QLatin1String("type"))) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        if (!edit->hasFocus())
            return false;
        edit->selectAll();
        typeInto(edit, name);
    }
    if (how == QLatin1String("type, then filters")) {
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(types, Qt::Key_Up);
    }
    return true;
}

// What the dialog shows: the text of its name box and the names of the rows marked.
struct Shown {
    QString nameBox;
    QStringList selected;
};

Shown shownIn(QFileDialog *dialog)
{
    Shown shown{dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), {}};
    for (const QModelIndex &row : shownView(dialog)->selectionModel()->selectedRows())
        shown.selected.append(row.data().toString());
    return shown;
}

} // namespace

class tst_qtdialogs : public QObject {
    Q_OBJECT

private slots:
    void fileDialogsTitledAndOwned_data();
    void fileDialogsTitledAndOwned();
    void pickedOrTypedNameReturnedWhole_data();
    void pickedOrTypedNameReturnedWhole();
    void folderPickedOrTypedWhole_data();
    void folderPickedOrTypedWhole();
    void messageCentredOnOwner();
};

void tst_qtdialogs::fileDialogsTitledAndOwned_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("open") << false << QStringLiteral("開く");
    QTest::newRow("save as") << true << QStringLiteral("名前を付けて保存");
}

void tst_qtdialogs::fileDialogsTitledAndOwned()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    QTemporaryDir folder;
    QWidget owner;
    owner.show();

    QString shownTitle;
    QWidget *parent = nullptr;
    bool sameIconForEveryFile = false;
    WhileModal look([&](QDialog *dialog) {
        shownTitle = dialog->windowTitle();
        parent = dialog->parentWidget();
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog && fileDialog->iconProvider());
        // One icon for songs, pictures and programs: no type is looked up file by file.
        const QAbstractFileIconProvider *icons = fileDialog->iconProvider();
        const qint64 song = icons->icon(QFileInfo(folder.filePath(QStringLiteral("a.mus")))).cacheKey();
        sameIconForEveryFile = song == icons->icon(QFileInfo(folder.filePath(QStringLiteral("b.png")))).cacheKey()
                               && song == icons->icon(QFileInfo(QStringLiteral("/bin/sh"))).cacheKey();
    });

    QtDialogs dialogs;
    const platform::FileRequest request{title, QStringLiteral("MUSE File(*.mus)|*.mus"), folder.path(), QString(), true};
    const auto answer = save ? dialogs.saveFile(&owner, request) : dialogs.openFile(&owner, request);

    QVERIFY(look.seen);
    QVERIFY(!answer);
    QCOMPARE(shownTitle, title);
    QCOMPARE(parent, &owner);
    QVERIFY(sameIconForEveryFile);
}

void tst_qtdialogs::pickedOrTypedNameReturnedWhole_data()
{
    QTest::addColumn<QString>("dialog"); // "open", "save" or "save as" (with the choice row)
    QTest::addColumn<QString>("how");    // "click", "type" or "proposed" (the name offered)
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asked"); // whether the chosen file is asked about overwriting

    const QString quote = QStringLiteral("a\"b.mus");
    QTest::newRow("open, click a quote") << "open" << "click" << quote << quote << false;
    QTest::newRow("open, click a quoted name") << "open" << "click" << "\"b\".mus" << "\"b\".mus" << false;
    QTest::newRow("open, click blanks, Japanese, quotes")
        << "open" << "click" << "曲 \"春\" 1.mus" << "曲 \"春\" 1.mus" << false;
    QTest::newRow("open, click several quotes") << "open" << "click" << "a\"\"b\".mus" << "a\"\"b\".mus" << false;
    QTest::newRow("open, click a plain name") << "open" << "click" << "b.mus" << "b.mus" << false;
    QTest::newRow("open, type a quote") << "open" << "type" << quote << quote << false;
    QTest::newRow("open, type blanks, Japanese, quotes")
        << "open" << "type" << "曲 \"春\" 1.mus" << "曲 \"春\" 1.mus" << false;
    QTest::newRow("open, type a plain name") << "open" << "type" << "b.mus" << "b.mus" << false;
    QTest::newRow("save as, click a quote") << "save as" << "click" << quote << quote << true;
    QTest::newRow("save as, the proposed name") << "save as" << "proposed" << quote << quote << true;
    QTest::newRow("save as, type a new name") << "save as" << "type" << "x\"b.mus" << "x\"b.mus" << false;
    QTest::newRow("save as, type without extension") << "save as" << "type" << "x\"b" << "x\"b.mus" << false;
    QTest::newRow("save as, type, then pick filters") << "save as" << "type, then filters" << "x\"b.txt" << "x\"b.mus" << false;
    QTest::newRow("save as, type an existing quoted name") << "save as" << "type" << "\"b\".mus" << "\"b\".mus" << true;
    QTest::newRow("save, type blanks and quotes") << "save" << "type" << "my \"live\" song.mus" << "my \"live\" song.mus" << false;
    QTest::newRow("save, type a plain existing name") << "save" << "type" << "b.mus" << "b.mus" << true;
}

// Qt's own dialog reads a quote in its name box as the start of a list of names: a"b.mus
// became b.mus, another file of the folder.
void tst_qtdialogs::pickedOrTypedNameReturnedWhole()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    QFETCH(bool, asked);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir folder(temporary.path());
    for (const QString &existing : {QStringLiteral("b.mus"), QStringLiteral("a\"b.mus"), QStringLiteral("\"b\".mus"),
                                    QStringLiteral("曲 \"春\" 1.mus"), QStringLiteral("a\"\"b\".mus")}) {
        QFile file(folder.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    bool acted = false;
    Shown shown;
    AnswerDialogs answer([&](QFileDialog *fileDialog) {
        if (!acted) {
            acted = actAsUser(fileDialog, folder, how, name);
            return false;
        }
        shown = shownIn(fileDialog);
        pressAcceptButton(fileDialog);
        return true;
    });

    QtDialogs dialogs;
    platform::FileRequest request{QStringLiteral("名前を付けて保存"), QStringLiteral("MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt"),
                                  folder.path(), how == QLatin1String("proposed") ? name : QString(), true};
    request.suffixFromFilter = dialog != QLatin1String("open");
    std::optional<QString> answered;
    if (dialog == QLatin1String("open")) {
        answered = dialogs.openFile(nullptr, request);
    } else if (dialog == QLatin1String("save")) {
        answered = dialogs.saveFile(nullptr, request);
    } else if (const auto saved = dialogs.saveFileWithChoice(nullptr, request, {QStringLiteral("文字コード(&E):"), {QStringLiteral("Shift-JIS")}, 0})) {
        answered = saved->path;
    }

    QVERIFY2(!answer.timedOut, qPrintable(QStringLiteral("left open with %1 after %2")
                                              .arg(answer.leftOpenWith, answer.questions.join(QLatin1String(" | ")))));
    QCOMPARE(answered.value_or(QStringLiteral("(cancelled)")), folder.filePath(chosen));
    // The name box shows the one name, the list marks its row alone (none for a new file).
    QCOMPARE(shown.nameBox, how == QLatin1String("type, then filters") ? chosen : name);
    QCOMPARE(shown.selected, folder.exists(chosen) ? QStringList{chosen} : QStringList());
    // The overwrite question names the very file that is returned.
    QCOMPARE(answer.questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(answer.questions.constFirst().startsWith(chosen + QLatin1Char(' ')), qPrintable(answer.questions.constFirst()));
}

void tst_qtdialogs::folderPickedOrTypedWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::newRow("click a quote") << "click" << "a\"b";
    QTest::newRow("type a quote") << "type" << "a\"b";
    QTest::newRow("type blanks, Japanese, quotes") << "type" << "曲 \"春\"";
    QTest::newRow("click a plain name") << "click" << "b";
}

void tst_qtdialogs::folderPickedOrTypedWhole()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QDir folder(temporary.path());
    for (const QString &existing : {QStringLiteral("b"), QStringLiteral("a\"b"), QStringLiteral("曲 \"春\"")})
        QVERIFY(folder.mkdir(existing));

    bool acted = false;
    AnswerDialogs answer([&](QFileDialog *dialog) {
        if (!acted) {
            acted = actAsUser(dialog, folder, how, name);
            return false;
        }
        pressAcceptButton(dialog);
        return true;
    });
    const std::optional<QString> chosen = QtDialogs().chooseFolder(nullptr, {QStringLiteral("フォルダの選択"), folder.path()});

    QVERIFY2(!answer.timedOut, qPrintable(answer.leftOpenWith + QLatin1Char(' ') + answer.questions.join(QLatin1Char(' '))));
    QCOMPARE(chosen.value_or(QStringLiteral("(cancelled)")), folder.filePath(name));
}

void tst_qtdialogs::messageCentredOnOwner()
{
    QWidget owner;
    owner.setGeometry(420, 260, 500, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, 30000));

    QPoint boxCentre;
    WhileModal look([&](QDialog *box) { boxCentre = box->frameGeometry().center(); });
    QtDialogs().message(&owner, {QStringLiteral("MIDIデバイスオープンに失敗しました"), QString(),
                                 platform::MessageIcon::None, platform::MessageButtons::Ok, std::nullopt});

    QVERIFY(look.seen);
    const QPoint offset = boxCentre - owner.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(tst_qtdialogs)
#include "tst_qtdialogs.moc"
