// Tests of the playback options dialog: its window and captions, the boxes it checks from
// "quill.ini", and what OK and Cancel leave in the file.
#include "platform/Settings.h"
#include "player/PlayOptions.h"
#include "player/frmMuseOption.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testing::TestPlatform;

namespace {

// Drives real dialogs against a settings store that TestPlatform supplies anew for each test and
// data row. A test that looks at stored values writes the keys first, then builds the dialog,
// changes boxes and clicks a button, and at last reads the same keys back or compares the raw
// file. The eight boxes, their keys and the rows' lists run in one order, so box number n stands
// at index n - 1. Error texts gathered by the platform's dialogs fail the test in cleanup().
const QString muse = QStringLiteral("Muse");

QString optionKey(int number)
{
    return QStringLiteral("Muse-PlayOption_%1").arg(number);
}

QCheckBox *check(const frmMuseOption &dialog, int number)
{
    // qFatal ends the program when the box is missing, so callers use the result without a null
    // test.
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("Check%1").arg(number));
    if (!box)
        qFatal("frmMuseOption has no Check%d", number);
    return box;
}

QPushButton *button(const frmMuseOption &dialog, const QString &caption)
{
    for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
        if (candidate->text() == caption)
            return candidate;
    }
    // No return follows because qFatal does not come back.
    qFatal("frmMuseOption has no button %s", qPrintable(caption));
}

} // namespace

class tst_frmmuseoption : public QObject {
    Q_OBJECT

private slots:
    void init() { m_platform = std::make_unique<TestPlatform>(); }
    void cleanup();

    void windowAndButtons();
    void captions_data();
    void captions();
    void opensWithStoredSwitches();
    void okWritesEveryKey_data();
    void okWritesEveryKey();
    void cancelWritesNothing();

private:
    std::unique_ptr<TestPlatform> m_platform;
};

void tst_frmmuseoption::cleanup()
{
    // The errors are copied out before the platform that holds them goes. The check stands last
    // because a failing QVERIFY2 returns at once and would skip the reset.
    const QStringList errors = m_platform->dialogs.errors();
    m_platform.reset();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_frmmuseoption::windowAndButtons()
{
    frmMuseOption dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMuseOption"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Muse再生オプション"));
    QVERIFY(dialog.isModal());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    dialog.show();
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    // Below the last box, side by side: OK, then Cancel.
    const QPushButton *ok = button(dialog, QStringLiteral("OK"));
    const QPushButton *cancel = button(dialog, QStringLiteral("Cancel"));
    QCOMPARE(ok->y(), cancel->y());
    QVERIFY(ok->x() < cancel->x());
    QVERIFY(ok->y() > check(dialog, 8)->geometry().bottom());
}

void tst_frmmuseoption::captions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Check1") << 1 << "最小化されたウィンドウで起動します。";
    QTest::newRow("Check2") << 2 << "Museの多重起動を抑止します。(既に起動しているMuseを強制終了する）";
    QTest::newRow("Check3") << 3 << "起動直後に演奏を開始します。(データパスが存在する時にのみ有効)";
    QTest::newRow("Check4") << 4 << "演奏が終了するとMuse自体が終了します。";
    QTest::newRow("Check5") << 5 << "起動時に「メンバ色一覧」を表示します。";
    QTest::newRow("Check6") << 6 << "起動時に「フィンガー拍数」を表示します。";
    QTest::newRow("Check7") << 7 << "起動時に「譜面モニタ」を表示します。";
    QTest::newRow("Check8") << 8 << "初期起動時の“譜めくりモード”を自動[A]にします。";
}

void tst_frmmuseoption::captions()
{
    QFETCH(int, number);
    QFETCH(QString, caption);

    frmMuseOption dialog;
    dialog.show();
    QCOMPARE(check(dialog, number)->text(), caption);
    // The first box has no predecessor; asking for Check0 would end the run in check().
    if (number > 1)
        QVERIFY(check(dialog, number)->y() > check(dialog, number - 1)->y());
}

void tst_frmmuseoption::opensWithStoredSwitches()
{
    // Boxes 3, 5, 6 and 7 get no key at all and box 2 an empty one; both must open unchecked. Box
    // 4 holds "on", which is not a switch, and must still open checked.
    WriteSetting(muse, optionKey(1), QStringLiteral("*i "));
    WriteSetting(muse, optionKey(2), QString());
    WriteSetting(muse, optionKey(4), QStringLiteral("on"));
    WriteSetting(muse, optionKey(8), QStringLiteral("*s "));

    frmMuseOption dialog;

    const QList<bool> expected{true, false, false, true, false, false, false, true};
    for (int number = 1; number <= 8; ++number)
        QCOMPARE(check(dialog, number)->isChecked(), expected[number - 1]);
}

void tst_frmmuseoption::okWritesEveryKey_data()
{
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QString>("switches"); // what the next play passes

    // Boxes 2, 5 and 8 are on, which gives "*x *m *a ": the switches in box order, each with a
    // blank after it, the last one too.
    QTest::newRow("some on") << QList<bool>{false, true, false, false, true, false, false, true}
                             << "*x *m *a ";
    QTest::newRow("all off") << QList<bool>(8, false) << "";
    QTest::newRow("all on") << QList<bool>(8, true) << "*i *x *p *e *m *f *s *a ";
}

void tst_frmmuseoption::okWritesEveryKey()
{
    QFETCH(QList<bool>, checked);
    QFETCH(QString, switches);

    // Other texts than the switch's own, as an older or hand-edited file may hold.
    for (int number = 1; number <= 8; ++number)
        WriteSetting(muse, optionKey(number), QStringLiteral("yes"));
    frmMuseOption dialog;
    for (int number = 1; number <= 8; ++number)
        check(dialog, number)->setChecked(checked[number - 1]);

    QTest::mouseClick(button(dialog, QStringLiteral("OK")), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList texts{"*i", "*x", "*p", "*e", "*m", "*f", "*s", "*a"};
    // An unchecked box must have replaced the earlier "yes" with nothing, not left it. The single
    // values read back have no trailing blank, unlike the joined text of playSwitches().
    for (int number = 1; number <= 8; ++number)
        QCOMPARE(ReadSetting(muse, optionKey(number)), checked[number - 1] ? texts[number - 1] : QString());
    QCOMPARE(playSwitches(), switches);
}

void tst_frmmuseoption::cancelWritesNothing()
{
    WriteSetting(muse, optionKey(3), QStringLiteral("*p "));
    const QByteArray before = TestPlatform::readFile(m_platform->settingsFile());
    frmMuseOption dialog;
    // Turns all boxes round from what the file holds: 3 off, the others on. Any of these states
    // written by Cancel would then change the bytes.
    for (int number = 1; number <= 8; ++number)
        check(dialog, number)->setChecked(number != 3);

    QTest::mouseClick(button(dialog, QStringLiteral("Cancel")), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(TestPlatform::readFile(m_platform->settingsFile()), before);
}

QTEST_MAIN(tst_frmmuseoption)
#include "tst_frmmuseoption.moc"
