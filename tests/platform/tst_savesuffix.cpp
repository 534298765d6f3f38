// The real save dialog adds the chosen filter's extension to a typed name before its own
// overwrite question, and the extension follows the filter the user picks.
#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QString saveFilter = QStringLiteral("MUSE File(*.mus)|*.mus|TEXT File(*.txt)|*.txt");

// Runs action once the widget of type T is the active modal one; deleting the timer
// returned gives up waiting.
template <typename T>
QTimer *whenShown(const std::function<void(T &)> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto *widget = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*widget);
        }
    });
    timer->start();
    return timer;
}

} // namespace

class tst_savesuffix : public QObject {
    Q_OBJECT

private slots:
    void typedNameGetsTheFiltersExtension_data();
    void typedNameGetsTheFiltersExtension();
};

void tst_savesuffix::typedNameGetsTheFiltersExtension_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("MUSE filter, existing file asked about") << 0 << "hajimete.mus";
    QTest::newRow("TEXT filter picked") << 1 << "hajimete.txt";
}

void tst_savesuffix::typedNameGetsTheFiltersExtension()
{
    QFETCH(int, filter);
    QFETCH(QString, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile existing(folder.filePath(QStringLiteral("hajimete.mus")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QString asked;
    QPointer<QTimer> overwriteQuestion;
    whenShown<QFileDialog>([filter, &asked, &overwriteQuestion](QFileDialog &dialog) {
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // As a user picks it: the arrow keys walk the list.
        for (int i = 0; i < filter; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), filter);
        overwriteQuestion = whenShown<QMessageBox>([&asked](QMessageBox &box) {
            asked = box.text();
            box.button(QMessageBox::Yes)->click();
        });
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("hajimete"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });

    platform::FileRequest request{QString(), saveFilter, folder.path(), QString(), true};
    request.suffixFromFilter = true;
    const std::optional<QString> chosen = platform::QtDialogs().saveFile(nullptr, request);
    delete overwriteQuestion;

    QCOMPARE(chosen, std::optional<QString>(folder.filePath(written)));
    // Only the existing file is asked about, by its full name.
    QCOMPARE(asked.contains(QLatin1String("hajimete.mus")), filter == 0);
    QCOMPARE(asked.isEmpty(), filter != 0);
}

QTEST_MAIN(tst_savesuffix)
#include "tst_savesuffix.moc"
