// Message boxes: every box reaches the platform's dialogs with the program's title when it
// names none, and a question's answer is the one the user chose.
#include "widgets/Messages.h"

#include "platform/Platform.h"
#include "support/FakeDialogs.h"

#include <QScopeGuard>
#include <QWidget>
#include <QtTest>

using messages::Answer;
using messages::Buttons;
using messages::Icon;

// Drives messages::ask and messages::tell against a FakeDialogs installed as the platform's
// dialogs, so no real box opens. Each test scripts an answer first, makes the call, then reads
// back the request the fake recorded. One table covers the title, the other the icon, buttons,
// default button and answer. The metatype declarations let the enums and the optional answer
// travel through the tables' columns.
Q_DECLARE_METATYPE(Icon)
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(std::optional<Answer>)

class tst_messages : public QObject {
    Q_OBJECT

private slots:
    void titleDefaultsToProgramsTitle_data();
    void titleDefaultsToProgramsTitle();
    void askPassesTheQuestionAndReturnsTheAnswer_data();
    void askPassesTheQuestionAndReturnsTheAnswer();
};

void tst_messages::titleDefaultsToProgramsTitle_data()
{
    QTest::addColumn<bool>("asking");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // A null title must come out as the program's own: QString() goes in and "Quillnote" is
    // expected in the request. The rows with a title expect it back unchanged.
    QTest::newRow("tell, no title") << false << QString() << QStringLiteral("Quillnote");
    QTest::newRow("tell, own title") << false << QStringLiteral("注意。") << QStringLiteral("注意。");
    QTest::newRow("ask, no title") << true << QString() << QStringLiteral("Quillnote");
    QTest::newRow("ask, own title") << true << QStringLiteral("Songseedの起動") << QStringLiteral("Songseedの起動");
}

void tst_messages::titleDefaultsToProgramsTitle()
{
    QFETCH(bool, asking);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    testing::FakeDialogs dialogs;
    platform::install(&dialogs);
    // The platform holds a bare pointer to a local object. The guard is declared after dialogs and
    // so runs before it is destroyed, also when a failing check returns early; without it the next
    // test would start with a dangling pointer.
    const auto restore = qScopeGuard([] { platform::install(static_cast<platform::UserDialogs *>(nullptr)); });
    // The scripted answer has to be one the box offers: Yes for the YesNo question, Ok for the
    // plain message.
    dialogs.answerMessage(asking ? Answer::Yes : Answer::Ok);

    const QString text = QStringLiteral("開くファイルを選んでください。");
    if (asking)
        messages::ask(nullptr, text, Icon::Question, Buttons::YesNo, std::nullopt, title);
    else
        messages::tell(nullptr, text, Icon::Information, title);

    QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join(QLatin1Char('\n'))));
    QCOMPARE(dialogs.messages().size(), 1);
    const platform::MessageRequest asked = dialogs.messages().first();
    QCOMPARE(asked.title, shown);
    QCOMPARE(asked.text, text);
    // tell takes no buttons argument, so its request is expected to carry Ok alone.
    QCOMPARE(asked.buttons, asking ? Buttons::YesNo : Buttons::Ok);
    QCOMPARE(asked.icon, asking ? Icon::Question : Icon::Information);
    // Neither call names a default button, and the request must leave it unset rather than pick
    // one.
    QVERIFY(!asked.defaultButton);
}

void tst_messages::askPassesTheQuestionAndReturnsTheAnswer_data()
{
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<Buttons>("buttons");
    // An empty optional stands for a caller that names no default, which differs from naming any
    // particular button.
    QTest::addColumn<std::optional<Answer>>("defaultButton");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("yes/no/cancel, cancelled") << Icon::Question << Buttons::YesNoCancel << std::optional<Answer>() << Answer::Cancel;
    // Default and answer differ here, No against Yes, so returning the default in place of the
    // user's choice would fail the row.
    QTest::newRow("yes/no, No by default") << Icon::Warning << Buttons::YesNo << std::optional<Answer>(Answer::No) << Answer::Yes;
    QTest::newRow("ok/cancel, Cancel by default") << Icon::Stop << Buttons::OkCancel << std::optional<Answer>(Answer::Cancel) << Answer::Ok;
    QTest::newRow("ok/cancel, no icon") << Icon::None << Buttons::OkCancel << std::optional<Answer>() << Answer::Cancel;
}

void tst_messages::askPassesTheQuestionAndReturnsTheAnswer()
{
    QFETCH(Icon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(std::optional<Answer>, defaultButton);
    QFETCH(Answer, answer);
    testing::FakeDialogs dialogs;
    platform::install(&dialogs);
    const auto restore = qScopeGuard([] { platform::install(static_cast<platform::UserDialogs *>(nullptr)); });
    dialogs.answerMessage(answer);
    QWidget owner;

    const QString text = QStringLiteral("フォルダごと削除してよろしいですか。");
    // The answer scripted above must come back through ask unchanged.
    QCOMPARE(messages::ask(&owner, text, icon, buttons, defaultButton), answer);

    QCOMPARE(dialogs.calls().size(), 1);
    const testing::DialogCall &call = dialogs.calls().first();
    // The owner is compared by address, so the box must be given this very widget.
    QCOMPARE(call.owner, &owner);
    QCOMPARE(call.message.text, text);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.buttons, buttons);
    QCOMPARE(call.message.defaultButton, defaultButton);
}

QTEST_MAIN(tst_messages)
#include "tst_messages.moc"
