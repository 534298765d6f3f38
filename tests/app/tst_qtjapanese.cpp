// Qt's own texts are Japanese even when the desktop runs in the C locale: the buttons of a
// program message, a text box's context menu and the file dialog's buttons.
#include "app/QtJapanese.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// A caption as the user reads it: without its accelerator ("(&Y)" or "&") and shortcut.
QString shown(QString caption)
{
    caption = caption.section(QLatin1Char('\t'), 0, 0);
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return caption.remove(QLatin1Char('&')).trimmed();
}

// Runs look on the modal window of type W once it is open, then closes it.
template <typename W>
void whenOpen(std::function<void(W *)> look)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
        auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        look(window);
        window->reject();
    });
    timer->start();
}

} // namespace

class tst_qtjapanese : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageButtonsAreJapanese();
    void fileDialogIsJapanese();
    void textBoxMenuIsJapanese();
};

void tst_qtjapanese::initTestCase()
{
    QCOMPARE(qgetenv("LANG"), QByteArray("C.UTF-8"));
    QCOMPARE(QLocale().language(), QLocale::C);
    QVERIFY(quill::installQtJapanese(*QCoreApplication::instance()));
    QCOMPARE(QLocale().language(), QLocale::Japanese);
}

void tst_qtjapanese::messageButtonsAreJapanese()
{
    QStringList captions;
    whenOpen<QMessageBox>([&captions](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            captions.append(shown(button->text()));
    });
    platform::QtDialogs dialogs;
    dialogs.message(nullptr, {QStringLiteral("変更を保存しますか？"), QString(), platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo, std::nullopt});

    captions.sort();
    QCOMPARE(captions, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));
}

void tst_qtjapanese::fileDialogIsJapanese()
{
    QStringList captions;
    whenOpen<QFileDialog>([&captions](QFileDialog *dialog) {
        for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *button : box->buttons())
                captions.append(shown(button->text()));
    });
    platform::QtDialogs dialogs;
    dialogs.openFile(nullptr, {QStringLiteral("開く"), QString(), QString(), QString(), false});

    QVERIFY(captions.contains(QStringLiteral("キャンセル")));
}

void tst_qtjapanese::textBoxMenuIsJapanese()
{
    QLineEdit box(QStringLiteral("text"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList captions;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            captions.append(shown(action->text()));
    QVERIFY(captions.contains(QStringLiteral("元に戻す")));
    QVERIFY(captions.contains(QStringLiteral("貼り付け")));
}

// The desktop's language is set before Qt reads it.
int main(int argc, char *argv[])
{
    qputenv("LANG", "C.UTF-8");
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
    QApplication application(argc, argv);
    tst_qtjapanese test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtjapanese.moc"
