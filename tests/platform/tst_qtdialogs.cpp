// Tests of the real Qt dialogs behind the program's questions: each file dialog is titled as
// asked and owned by the window that asked, a message box is centred on that window, and
// file icons come without a look-up per file type.
#include "platform/QtDialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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

} // namespace

class tst_qtdialogs : public QObject {
    Q_OBJECT

private slots:
    void fileDialogsTitledAndOwned_data();
    void fileDialogsTitledAndOwned();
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

void tst_qtdialogs::messageCentredOnOwner()
{
    QWidget owner;
    owner.setGeometry(420, 260, 500, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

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
