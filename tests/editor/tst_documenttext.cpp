// Tests of the document texts that need no window: the signature line, its removal from
// loaded text, the saved file's text and the size display.
#include "core/Cp932.h"
#include "editor/DocumentText.h"

#include <QtTest>

// Runs the functions of the document namespace on plain strings and bytes, with nothing kept
// between slots. Each table slot fills the rows that the slot of the same name reads. The
// functions are checked against each other as well as alone: fileText puts the signature line
// before the buffer's text and a line end after it, loadedText takes both away again, and
// countedBytes has to agree with loadedText on which files carry that frame. withoutSignatureLine
// is the looser rule, which drops a first line by its opening word.
class tst_documenttext : public QObject {
    Q_OBJECT

private slots:
    void signatureLineText();
    void withoutSignatureLine_data();
    void withoutSignatureLine();
    void loadedText_data();
    void loadedText();
    void fileTextFramesTheBuffer();
    void sizeDisplayText_data();
    void sizeDisplayText();
    void sizeDisplayCountsCp932Bytes();
    void countedBytes_data();
    void countedBytes();
};

void tst_documenttext::signatureLineText()
{
    // Spelled out in full because loadedText and countedBytes know a file of ours by this line.
    // With one character changed, files saved earlier would load with an extra line end, as the
    // Ver2.00 row of loadedText_data shows.
    QCOMPARE(document::SignatureLine(),
             QStringLiteral(";Edited by \"Quillnote　Ver2.10\". Author→Quillnote developers"));
}

void tst_documenttext::withoutSignatureLine_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("kept");
    QTest::newRow("our line") << document::SignatureLine() + QStringLiteral("\r\n@A\r\n")
                              << QStringLiteral("@A\r\n");
    // Together with the next row this shows that the removal runs to the first line end, not over
    // a fixed number of characters: a shorter or longer credit line goes completely.
    QTest::newRow("shorter line") << QStringLiteral(";Edited\r\n@A") << QStringLiteral("@A");
    QTest::newRow("longer line")
        << QStringLiteral(";Edited by \"Another editor Ver 9.99 with a much longer credit line\""
                          " than ours, long enough to pass our signature's length\r\n@A\r\n#A0 |")
        << QStringLiteral("@A\r\n#A0 |");
    QTest::newRow("only the line, no break") << QStringLiteral(";Edited by x") << QString();
    QTest::newRow("lone CR") << QStringLiteral(";Edited by x\r@A\r") << QStringLiteral("@A\r");
    QTest::newRow("lone LF") << QStringLiteral(";Edited by x\n@A") << QStringLiteral("@A");
    // The signature takes just its own line end with it, so an empty line that follows stays in
    // the text.
    QTest::newRow("one break only") << QStringLiteral(";Edited\r\n\r\n@A")
                                    << QStringLiteral("\r\n@A");
    // From here on nothing is removed: the line has to be the very first, start without a blank
    // and match in case.
    QTest::newRow("second line") << QStringLiteral("@A\r\n;Edited by x\r\n")
                                 << QStringLiteral("@A\r\n;Edited by x\r\n");
    QTest::newRow("blank before") << QStringLiteral(" ;Edited by x\r\n@A")
                                  << QStringLiteral(" ;Edited by x\r\n@A");
    QTest::newRow("lower case") << QStringLiteral(";edited by x\r\n@A")
                                << QStringLiteral(";edited by x\r\n@A");
    QTest::newRow("empty") << QString() << QString();
}

void tst_documenttext::withoutSignatureLine()
{
    QFETCH(QString, loaded);
    QFETCH(QString, kept);
    QCOMPARE(document::withoutSignatureLine(loaded), kept);
}

// Only a file of ours gives back the line end its save added; what it counts against the
// size limit is the same.
void tst_documenttext::loadedText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("loaded");
    const QString own = document::SignatureLine() + QStringLiteral("\r\n");
    QTest::newRow("our file") << own + QStringLiteral("@A\r\n#A0 |\r\n") << QStringLiteral("@A\r\n#A0 |");
    // A save adds one line end to whatever the text ends with, so "@A" and two line ends come back
    // as "@A" and one.
    QTest::newRow("our file, text ending in a line end")
        << own + QStringLiteral("@A\r\n\r\n") << QStringLiteral("@A\r\n");
    QTest::newRow("our file, empty text") << own + QStringLiteral("\r\n") << QString();
    // The only line end here closes the signature line, so no second one is left to give back.
    QTest::newRow("our line alone") << own << QString();
    QTest::newRow("our line, no line end at the end") << own + QStringLiteral("@A") << QStringLiteral("@A");
    // A save adds CR LF, so a last LF belongs to the text and stays.
    QTest::newRow("our line, LF at the end") << own + QStringLiteral("@A\n") << QStringLiteral("@A\n");
    QTest::newRow("another signature")
        << QStringLiteral(";Edited by x\r\n@A\r\n") << QStringLiteral("@A\r\n");
    QTest::newRow("another version of ours")
        << QStringLiteral(";Edited by \"Quillnote\u3000Ver2.00\". Author\u2192Quillnote developers\r\n@A\r\n")
        << QStringLiteral("@A\r\n");
    QTest::newRow("our line further down") << QStringLiteral("@A\r\n") + own << QStringLiteral("@A\r\n") + own;
    QTest::newRow("no signature") << QStringLiteral("@A\r\n") << QStringLiteral("@A\r\n");
}

void tst_documenttext::loadedText()
{
    QFETCH(QString, file);
    QFETCH(QString, loaded);
    QCOMPARE(document::loadedText(file), loaded);
    const QByteArray bytes = core::cp932::encode(file);
    // A count below the file's size means that countedBytes left the frame out. loadedText shows
    // the same decision by removing more than withoutSignatureLine does, namely the last line end.
    // "our file" is true on both sides; "our line alone" is false on both and counts in full.
    const bool ours = document::countedBytes(bytes) < bytes.size();
    QCOMPARE(ours, document::withoutSignatureLine(file) != loaded);
}

void tst_documenttext::fileTextFramesTheBuffer()
{
    const QString buffer = QStringLiteral("@A\r\n#A0 |");
    const QString file = document::fileText(buffer);
    QCOMPARE(file, document::SignatureLine() + QStringLiteral("\r\n@A\r\n#A0 |\r\n"));
    // The round trip must give the buffer back exactly; otherwise each save and load would add or
    // lose a line end.
    QCOMPARE(document::loadedText(file), buffer);
}

void tst_documenttext::sizeDisplayText_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<QString>("display");
    QTest::newRow("0") << qsizetype(0) << QStringLiteral(" 0Bytes");
    QTest::newRow("1") << qsizetype(1) << QStringLiteral(" 1Bytes");
    QTest::newRow("1023") << qsizetype(1023) << QStringLiteral(" 1023Bytes");
    // From 1024 on the number is divided by 1024 and keeps at most four decimals. Zeros at the end
    // go but the point stays, hence "1.KB".
    QTest::newRow("1024") << qsizetype(1024) << QStringLiteral(" 1.KB");
    // 1025 / 1024 is 1.00097..., which rounds to 1.0010 and loses its last zero.
    QTest::newRow("1025 rounds to 1.001") << qsizetype(1025) << QStringLiteral(" 1.001KB");
    QTest::newRow("1200") << qsizetype(1200) << QStringLiteral(" 1.1719KB");
    QTest::newRow("1536") << qsizetype(1536) << QStringLiteral(" 1.5KB");
    QTest::newRow("2047 drops a rounded zero") << qsizetype(2047) << QStringLiteral(" 1.999KB");
    QTest::newRow("256000") << qsizetype(256000) << QStringLiteral(" 250.KB");
    // KB is the largest unit, so the number just keeps growing.
    QTest::newRow("1048576") << qsizetype(1048576) << QStringLiteral(" 1024.KB");
}

void tst_documenttext::sizeDisplayText()
{
    QFETCH(qsizetype, bytes);
    QFETCH(QString, display);
    QCOMPARE(document::sizeDisplayText(bytes), display);
}

void tst_documenttext::sizeDisplayCountsCp932Bytes()
{
    // Counting characters instead of bytes would show " 600Bytes" here.
    const QString fullWidth(600, QChar(0x3042)); // あ, two bytes each
    const qsizetype bytes = core::cp932::byteLength(fullWidth);
    QCOMPARE(bytes, qsizetype(1200));
    QCOMPARE(document::sizeDisplayText(bytes), QStringLiteral(" 1.1719KB"));
}

// Only what this program itself put around the text is left out of the size limit.
void tst_documenttext::countedBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("counted");
    const QByteArray own = core::cp932::encode(document::SignatureLine()) + "\r\n";
    QTest::newRow("our file") << QByteArray(own + "@A\r\n") << qint64(2);
    QTest::newRow("our file, empty text") << QByteArray(own + "\r\n") << qint64(0);
    // Without the closing line end the frame is incomplete, so the signature line counts too.
    QTest::newRow("our line without the last line end") << QByteArray(own + "@A") << qint64(own.size() + 2);
    // 12 bytes of signature, 2 of line end and 4 of "@A" with its line end make 18: a foreign
    // signature is dropped on loading but still counted.
    QTest::newRow("another signature") << QByteArray(";Edited by x\r\n@A\r\n") << qint64(18);
    QTest::newRow("our line further down") << QByteArray("@A\r\n" + own) << qint64(own.size() + 4);
    QTest::newRow("empty") << QByteArray() << qint64(0);
}

void tst_documenttext::countedBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, counted);
    QCOMPARE(document::countedBytes(file), counted);
}

QTEST_GUILESS_MAIN(tst_documenttext)
#include "tst_documenttext.moc"
