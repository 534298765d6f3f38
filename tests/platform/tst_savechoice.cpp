// The real Save dialog with an extra choice: the choice sits in the dialog with its label,
// starts at the offered entry, and the entry the user picks comes back with the path.
#include "platform/QtDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Shows the Save dialog through saveFileWithChoice while a timer acts as the user. That call
// returns only when the dialog closes, so everything done to the dialog happens in the timer's
// slot, which notes the entries, the start index and the label, then accepts or rejects. The data
// rows give the moves down the list and the index expected back, and the checks after the call
// compare the notes with the request.
class tst_savechoice : public QObject {
    Q_OBJECT

private slots:
    void choiceComesBackWithThePath_data();
    void choiceComesBackWithThePath();
};

void tst_savechoice::choiceComesBackWithThePath_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<std::optional<int>>("chosen");
    QTest::newRow("offered entry kept") << 0 << std::optional<int>(3);
    // One press of Down from the offered index 3 gives 4, the last of the five encodings.
    QTest::newRow("next entry picked") << 1 << std::optional<int>(4);
    // Negative steps make the slot reject the dialog, so no index is expected.
    QTest::newRow("cancelled") << -1 << std::optional<int>();
}

void tst_savechoice::choiceComesBackWithThePath()
{
    QFETCH(int, steps);
    QFETCH(std::optional<int>, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList encodings{"Shift-JIS", "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE"};

    QStringList offered;
    int initial = -1;
    QString label;
    auto *poll = new QTimer;
    poll->setInterval(20);
    connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is touched, so an event loop run from here cannot enter the
        // slot again.
        poll->stop();
        poll->deleteLater();
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("choiceBox"));
        // Without the box the dialog is still closed; offered stays empty and the comparison below
        // fails instead of the test hanging.
        if (!box)
            return dialog->reject();
        for (int i = 0; i < box->count(); ++i)
            offered.append(box->itemText(i));
        initial = box->currentIndex();
        for (const QLabel *caption : dialog->findChildren<QLabel *>())
            if (caption->buddy() == box)
                label = caption->text();
        if (steps < 0)
            return dialog->reject();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("song.mus"));
        // QFileDialog::accept is protected, so it is called by its slot name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start();

    const platform::FileRequest request{QString(), QStringLiteral("MUSE File(*.mus)|*.mus"), folder.path(),
                                        QString(), true};
    const auto saved = platform::QtDialogs().saveFileWithChoice(
        nullptr, request, {QStringLiteral("文字コード(&E):"), encodings, 3});

    QCOMPARE(offered, encodings);
    QCOMPARE(initial, 3);
    QCOMPARE(label, QStringLiteral("文字コード(&E):"));
    // Checked before saved is used, so chosen holds a value wherever it is dereferenced below.
    QCOMPARE(saved.has_value(), chosen.has_value());
    if (saved) {
        QCOMPARE(saved->path, folder.filePath(QStringLiteral("song.mus")));
        QCOMPARE(saved->choice, *chosen);
    }
}

QTEST_MAIN(tst_savechoice)
#include "tst_savechoice.moc"
