// Tests of when the command parameter box receives a hint: once per chosen command, never
// for a command text that is none of the seven.
#include "aids/TagCopyHint.h"

#include <QtTest>

class tst_tagcopyhint : public QObject {
    Q_OBJECT

private slots:
    void eachCommandHasItsHint_data();
    void eachCommandHasItsHint();
    void sameCommandGivesNoFurtherHint();
    void unknownCommandLeavesTheBox();
};

void tst_tagcopyhint::eachCommandHasItsHint_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("hint");
    QTest::newRow("HEAD") << "*HEAD" << "タイトルをここに入力";
    QTest::newRow("TEXT") << "*TEXT" << "コメントをここに入力";
    QTest::newRow("STOP") << "*STOP" << "一時停止、文字列の表示";
    QTest::newRow("MARK") << "*MARK" << "マーキングポイントの設定";
    QTest::newRow("WAVE") << "*WAVE" << "WAVEファイルの指定（絶対パスで）";
    QTest::newRow("DRUM") << "*DRUM" << "A～Oのどれかを指定";
    QTest::newRow("FING") << "*FING" << "x0,1,2のどれかを指定";
}

void tst_tagcopyhint::eachCommandHasItsHint()
{
    QFETCH(QString, command);
    QFETCH(QString, hint);
    TagCopyHint rule;
    QCOMPARE(rule.refresh(command), std::optional<QString>(hint));
}

void tst_tagcopyhint::sameCommandGivesNoFurtherHint()
{
    TagCopyHint rule;
    QCOMPARE(rule.refresh(QStringLiteral("*HEAD")), std::optional<QString>(QStringLiteral("タイトルをここに入力")));
    QCOMPARE(rule.refresh(QStringLiteral("*HEAD")), std::nullopt);
    QCOMPARE(rule.refresh(QStringLiteral("*TEXT")), std::optional<QString>(QStringLiteral("コメントをここに入力")));
    QCOMPARE(rule.refresh(QStringLiteral("*HEAD")), std::optional<QString>(QStringLiteral("タイトルをここに入力")));
}

void tst_tagcopyhint::unknownCommandLeavesTheBox()
{
    TagCopyHint rule;
    QCOMPARE(rule.refresh(QStringLiteral("*HEAD")), std::optional<QString>(QStringLiteral("タイトルをここに入力")));
    for (const char *typed : {"*HEA", "*head", "", "HEAD", "*HEAD "})
        QCOMPARE(rule.refresh(QLatin1String(typed)), std::nullopt);
    // Typing the last hinted command again after a detour keeps what the box holds.
    QCOMPARE(rule.refresh(QStringLiteral("*HEAD")), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_tagcopyhint)
#include "tst_tagcopyhint.moc"
