// The main window shows the document's encoding at the right end of its status line, and
// its Open and Save As commands keep and change it.
#include "app/Form1.h"
#include "core/TextEncoding.h"
#include "editor/Document.h"
#include "editor/DocumentText.h"
#include "editor/EditBuffer.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using core::encoding::Encoding;
using testing::TestPlatform;

// Follows one window through start, Open, Save As and New, checking after each that the label
// names the encoding now in force. The steps build on each other: the song opened as UTF-16 LE is
// the one saved as UTF-8 with BOM, and New then returns the label to Shift-JIS.
class tst_form1encoding : public QObject {
    Q_OBJECT

private slots:
    void statusLineShowsTheEncoding();
};

void tst_form1encoding::statusLineShowsTheEncoding()
{
    TestPlatform platform;
    Form1 form;
    form.show();
    auto *shown = form.findChild<QLabel *>(QStringLiteral("lblEncoding"));
    QVERIFY(shown);
    QCOMPARE(shown->parentWidget(), form.findChild<QLineEdit *>(QStringLiteral("Text10")));
    QCOMPARE(shown->text(), QStringLiteral("Shift-JIS"));
    // Layout may finish only after show() returns, so this retries. The label's geometry is
    // relative to its parent, hence the comparison with the parent's width.
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible() && shown->geometry().right() < shown->parentWidget()->width(), 10000);

    const QString song = QStringLiteral("*HEAD\"春\"\r\n");
    const QString opened = platform.writeFile(QStringLiteral("songs/le.mus"),
                                              core::encoding::encode(song, Encoding::Utf16Le));
    form.document().setModified(false);
    platform.dialogs.answerOpenFile(opened);
    form.runCommand(Command::Open);
    QCOMPARE(form.buffer().text(), song);
    QCOMPARE(shown->text(), QStringLiteral("UTF-16 LE"));

    const QString saved = platform.root() + QStringLiteral("/songs/saved.mus");
    // The save dialog's choice is given as an index into encoding::all(), looked up here so the
    // test does not depend on the list's order.
    platform.dialogs.answerSaveFileChoosing(saved, int(core::encoding::all().indexOf(Encoding::Utf8Bom)));
    form.runCommand(Command::SaveAs);
    QCOMPARE(shown->text(), QStringLiteral("UTF-8 BOM"));
    QCOMPARE(TestPlatform::readFile(saved), core::encoding::encode(document::fileText(song), Encoding::Utf8Bom));

    // No answer is queued for New, as the document has just been saved.
    form.runCommand(Command::New);
    QCOMPARE(shown->text(), QStringLiteral("Shift-JIS"));
    QVERIFY2(platform.dialogs.errors().isEmpty(), qPrintable(platform.dialogs.errors().join(u'\n')));
}

QTEST_MAIN(tst_form1encoding)
#include "tst_form1encoding.moc"
