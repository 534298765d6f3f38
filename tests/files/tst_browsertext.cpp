// Tests of the file browser's texts: the size display with its edit rule around 1 KB and the
// size limit, the header search window, the seven-line preview, both read in every encoding
// the editor opens.
#include "core/TextEncoding.h"
#include "files/BrowserText.h"

#include <QtTest>

using core::encoding::Encoding;

// Qt Test calls each slot ending in _data once, to fill a table, and then its partner once for
// each row; QFETCH reads a column by the name given in addColumn. Rows carry input and expected
// result together, so a new case is a new row. Nothing is kept between rows, and the texts and
// bytes are made in memory.
class tst_browsertext : public QObject {
    Q_OBJECT

private slots:
    void sizeDisplay_data();
    void sizeDisplay();
    void findHeader_data();
    void findHeader();
    void previewText_data();
    void previewText();
    void viewReadsTheFileAsTheEditorOpensIt_data();
    void viewReadsTheFileAsTheEditorOpensIt();
};

void tst_browsertext::sizeDisplay_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("editable");

    // Holds the unit as well as the notice, so a refused row joins it straight to its number.
    const QString refused = QStringLiteral("KB ※このソフトでは開けません");
    QTest::newRow("empty") << qint64(0) << qint64(0) << QStringLiteral("0Bytes") << true;
    QTest::newRow("1024 is still bytes") << qint64(1024) << qint64(1024) << QStringLiteral("1024Bytes") << true;
    // 1025 / 1024 is 1.00097..., which is 1.0010 at four decimals; dropping the trailing zero
    // leaves 1.001.
    QTest::newRow("1025 rounds to 1.001") << qint64(1025) << qint64(1025) << QStringLiteral("1.001KB") << true;
    QTest::newRow("trailing zeros dropped") << qint64(1536) << qint64(1536) << QStringLiteral("1.5KB") << true;
    QTest::newRow("point kept without decimals") << qint64(2048) << qint64(2048) << QStringLiteral("2.KB") << true;
    // 1200 / 1024 is 1.171875, so the fourth decimal goes up from 8 to 9.
    QTest::newRow("four decimals rounded") << qint64(1200) << qint64(1200) << QStringLiteral("1.1719KB") << true;
    QTest::newRow("256000 loads") << qint64(256000) << qint64(256000) << QStringLiteral("250.KB") << true;
    // One byte past the limit. 256001 / 1024 is 250.00097..., shown as 250.001.
    QTest::newRow("256001 refused") << qint64(256001) << qint64(256001) << QStringLiteral("250.001") + refused << false;
    QTest::newRow("large file") << qint64(10 * 1024 * 1024) << qint64(10 * 1024 * 1024)
                                << QStringLiteral("10240.") + refused << false;
    // A file of ours shows its whole size, and is judged by its text alone.
    QTest::newRow("ours, text of the limit") << qint64(256065) << qint64(256000) << QStringLiteral("250.0635KB")
                                             << true;
    // The number comes from the first column, 256066 / 1024 = 250.06445..., and the refusal from
    // the second, where 256001 is one over the limit.
    QTest::newRow("ours, text over the limit") << qint64(256066) << qint64(256001)
                                               << QStringLiteral("250.0645") + refused << false;
}

void tst_browsertext::sizeDisplay()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, counted);
    QFETCH(QString, text);
    QFETCH(bool, editable);

    const browser::SizeDisplay display = browser::sizeDisplay(bytes, counted);
    QCOMPARE(display.text, text);
    QCOMPARE(display.editable, editable);
}

void tst_browsertext::findHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("header"); // null: no header

    // Puts the tag 200000 characters in, so a search of only the first part of a text would miss
    // it.
    const QString far = QString(200000, QLatin1Char('a'));
    QTest::newRow("plain") << QStringLiteral("*HEAD\"Song\"\r\n@A") << QStringLiteral("Song");
    QTest::newRow("japanese") << QStringLiteral("#A0 |\r\n*HEAD\"春の歌\"") << QStringLiteral("春の歌");
    QTest::newRow("far from the start") << far + QStringLiteral("\r\n*HEAD\"Late\"") << QStringLiteral("Late");
    QTest::newRow("empty argument") << QStringLiteral("*HEAD\"\"") << QString();
    // A search that went on past the empty first tag would return "Second".
    QTest::newRow("first tag counts, even empty") << QStringLiteral("*HEAD\"\" *HEAD\"Second\"") << QString();
    QTest::newRow("99 characters")
        << QStringLiteral("*HEAD\"") + QString(99, QLatin1Char('x')) + QStringLiteral("\"")
        << QString(99, QLatin1Char('x'));
    // With the row before, this fixes the edge: 99 characters are a header, and 100 give none at
    // all, not a shortened one.
    QTest::newRow("100 characters")
        << QStringLiteral("*HEAD\"") + QString(100, QLatin1Char('x')) + QStringLiteral("\"") << QString();
    QTest::newRow("no closing quote") << QStringLiteral("*HEAD\"open") << QString();
    QTest::newRow("no tag") << QStringLiteral("@A o4c4") << QString();
    QTest::newRow("lower case") << QStringLiteral("*head\"x\"") << QString();
    QTest::newRow("blank before quote") << QStringLiteral("*HEAD \"x\"") << QString();
    QTest::newRow("empty file") << QString() << QString();
}

void tst_browsertext::findHeader()
{
    QFETCH(QString, text);
    QFETCH(QString, header);

    const std::optional<QString> found = browser::findHeader(text);
    if (header.isNull())
        QCOMPARE(found, std::nullopt);
    else
        QCOMPARE(found.value_or(QStringLiteral("<none>")), header);
}

namespace {

// The last line gets its end too: numberedLines(2, "\r") is "line1\rline2\r".
QString numberedLines(int count, const char *lineEnd)
{
    QString text;
    for (int line = 1; line <= count; ++line)
        text += QStringLiteral("line%1").arg(line) + QLatin1String(lineEnd);
    return text;
}

} // namespace

void tst_browsertext::previewText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preview");

    QTest::newRow("empty file") << QString() << QString();
    QTest::newRow("three lines") << numberedLines(3, "\r\n") << numberedLines(3, "\r\n");
    QTest::newRow("twenty lines show seven") << numberedLines(20, "\r\n") << numberedLines(7, "\r\n");
    QTest::newRow("seven exactly") << numberedLines(7, "\r\n") << numberedLines(7, "\r\n");
    QTest::newRow("LF ends") << numberedLines(9, "\n") << numberedLines(7, "\r\n");
    QTest::newRow("CR ends") << numberedLines(2, "\r") << numberedLines(2, "\r\n");
    QTest::newRow("last line without end") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    // Eight blank lines come before the x. The first seven fill the preview, so the x stays out.
    QTest::newRow("blank lines count") << QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nx")
                                       << QStringLiteral("\r\n").repeated(7);
}

void tst_browsertext::previewText()
{
    QFETCH(QString, text);
    QFETCH(QString, preview);

    QCOMPARE(browser::previewText(text), preview);
}

void tst_browsertext::viewReadsTheFileAsTheEditorOpensIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("preview");

    const QString song = QStringLiteral("*HEAD\"春の歌\"\r\n@A o4c\r\n");
    for (const Encoding encoding : core::encoding::all()) {
        // The song has two lines, both ended by CR LF, so its preview is the whole song again in
        // whichever encoding it was stored.
        QTest::newRow(qPrintable(core::encoding::displayName(encoding)))
            << core::encoding::encode(song, encoding) << QStringLiteral("春の歌") << song;
    }
    // ソ is 83 5C and 表 is 95 5C: their second bytes are not line ends or anything else.
    QTest::newRow("cp932 second bytes") << QByteArray("*HEAD\"\x83\x5C\x83\x93\x83\x4F\"\r\n\x95\x5C")
                                        << QStringLiteral("ソング") << QStringLiteral("*HEAD\"ソング\"\r\n表\r\n");
    QTest::newRow("no header") << QByteArray("@A o4c\n") << QString() << QStringLiteral("@A o4c\r\n");
}

void tst_browsertext::viewReadsTheFileAsTheEditorOpensIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, header);
    QFETCH(QString, preview);

    const browser::FileView view = browser::viewOf(bytes);
    QCOMPARE(view.header.value_or(QString()), header);
    // QString compares null and empty as equal, so the line above would accept an empty header
    // where none is expected. This one tells the two apart.
    QCOMPARE(view.header.has_value(), !header.isNull());
    QCOMPARE(view.preview, preview);
}

// The tests use no widgets, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_browsertext)
#include "tst_browsertext.moc"
