// The default buffer font: monospaced and holding Japanese (IPA Gothic is installed with
// the project's packages), so every MUSE character has one width.
#include "widgets/BufferFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

class tst_bufferfont : public QObject {
    Q_OBJECT

private slots:
    void monospacedWithJapanese();
};

void tst_bufferfont::monospacedWithJapanese()
{
    const QFont font = widgets::japaneseMonospaceFont();
    const QFontInfo used(font);
    QCOMPARE(used.family(), font.family());
    QVERIFY(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese));

    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('c'));
    for (const QChar c : QStringLiteral("\"\\*@o4d+=-[]"))
        QCOMPARE(metrics.horizontalAdvance(c), width);
    QVERIFY(metrics.inFont(QChar(0x3042)));
}

QTEST_MAIN(tst_bufferfont)
#include "tst_bufferfont.moc"
