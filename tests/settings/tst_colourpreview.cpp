// Tests of the colour preview sample: its exact text and the spans each colour paints,
// counted with CR LF as two characters.
#include "settings/ColourPreview.h"

#include <QtTest>

// Pins down the sample text of the colour preview and the spans that say which swatch paints which
// characters. The text is checked literally first, because the offsets in the span table are
// counted from it with CR and LF as one character each. The table then compares the spans one by
// one and cuts the covered characters out of the same text. A last test counts how often each
// character is painted, so gaps and overlaps between spans show as well.
class tst_colourpreview : public QObject {
    Q_OBJECT

private slots:
    void text();
    void spans_data();
    void spans();
    void spansCoverEveryVisibleCharacterOnce();
};

void tst_colourpreview::text()
{
    const QString text = ColourPreview::text();
    const QStringList expected{
        QStringLiteral("普通の文字"),
        QStringLiteral("*HEAD\"こんなかんじ\""),
        QStringLiteral("*TEXT\"こんなかんじ\""),
        QStringLiteral("*STOP\"こんなかんじ\""),
        QStringLiteral("*MARK\"こんなかんじ\""),
        QStringLiteral("*WAVE\"こんなかんじ\""),
        QStringLiteral("*DRUM\"こんなかんじ\""),
        QStringLiteral("*FING\"こんなかんじ\""),
    };
    QCOMPARE(text.split(QStringLiteral("\r\n")), expected);
    // The plain line takes 5 + 2 characters, six tag lines take 13 + 2 each and the last one 13
    // without a line end: 7 + 90 + 13 = 110.
    QCOMPARE(text.size(), 110);
}

void tst_colourpreview::spans_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<QString>("covered");

    QTest::newRow("plain line and its CR") << 0 << 0 << 6 << 1 << "普通の文字\r";
    const char *const tags[] = {"HEAD", "TEXT", "STOP", "MARK", "WAVE", "DRUM"};
    for (int k = 0; k < 6; ++k) {
        // For STOP, k is 2: span 3 starts at 7 + 30 = 37, is 15 long and takes swatch 4.
        QTest::addRow("%s line and its CR LF", tags[k])
            << k + 1 << 7 + 15 * k << 15 << 2 + k
            << QLatin1Char('*') + QLatin1String(tags[k]) + QStringLiteral("\"こんなかんじ\"\r\n");
    }
    QTest::newRow("FING line cut at the end") << 7 << 97 << 13 << 8 << "*FING\"こんなかんじ\"";
}

void tst_colourpreview::spans()
{
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, swatch);
    QFETCH(QString, covered);

    const QList<PreviewSpan> spans = ColourPreview::spans();
    QCOMPARE(spans.size(), 8);
    const PreviewSpan span = spans.at(index);
    QCOMPARE(span.start, start);
    QCOMPARE(span.length, length);
    QCOMPARE(span.swatch, swatch);
    QCOMPARE(ColourPreview::text().mid(span.start, span.length), covered);
}

void tst_colourpreview::spansCoverEveryVisibleCharacterOnce()
{
    const QString text = ColourPreview::text();
    QList<int> painted(text.size(), 0);
    for (const PreviewSpan &span : ColourPreview::spans()) {
        for (int offset = span.start; offset < span.start + span.length; ++offset)
            ++painted[offset];
    }
    // Line ends are left out of this check because the spans treat them unevenly: a tag line's
    // span includes its CR LF, the plain line's only the CR.
    for (int offset = 0; offset < text.size(); ++offset) {
        const bool lineEnd = text.at(offset) == QLatin1Char('\r') || text.at(offset) == QLatin1Char('\n');
        if (!lineEnd)
            QVERIFY2(painted.at(offset) == 1, qPrintable(QString::number(offset)));
    }
    // The only character left unpainted is the LF after the plain line.
    QCOMPARE(painted.at(6), 0);
}

QTEST_GUILESS_MAIN(tst_colourpreview)
#include "tst_colourpreview.moc"
