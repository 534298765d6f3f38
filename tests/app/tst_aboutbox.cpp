// Tests of the about box: version texts, contact links and closing.
#include "app/AboutBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

namespace {

// Opens the about box with chosen link texts and version strings and inspects it from outside,
// finding its widgets by type and object name. Link labels are recognised by a common name prefix,
// so renaming them in the dialog would make these tests see no links. Splitting the link text is
// checked separately from showing the links. The activation test replaces the desktop with a
// recorder for a private URL scheme, so nothing is opened outside the program.
QList<QLabel *> linkLabels(const AboutBox &box)
{
    QList<QLabel *> links;
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("contactLink")))
            links.append(label);
    }
    return links;
}

// Gathers the text of all labels, links included. Callers should look for a text in the list and
// not depend on its position.
QStringList labelTexts(const AboutBox &box)
{
    QStringList texts;
    for (const QLabel *label : box.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

} // namespace

// Stands in for the desktop so an activated link is recorded instead of opened.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Qt calls this handler by its name with the URL as the only argument, so it has to remain a
    // slot with this signature.
    void open(const QUrl &url) { opened.append(url); }
};

class tst_aboutbox : public QObject {
    Q_OBJECT

private slots:
    void showsNameAndVersions();
    void splitsContactLinks_data();
    void splitsContactLinks();
    void showsOneLabelPerLink_data();
    void showsOneLabelPerLink();
    void activatedLinkOpensOnDesktop();
    void okCloses();
};

void tst_aboutbox::showsNameAndVersions()
{
    // An empty link text is valid input; the name and version labels have to appear without any
    // contact link.
    AboutBox box(QString{}, QStringLiteral("0.3.1"));
    QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box.windowTitle(), QStringLiteral("バージョン情報"));
    QVERIFY(box.isModal());
    const QStringList texts = labelTexts(box);
    QVERIFY(texts.contains(QStringLiteral("Quillnote")));
    QVERIFY(texts.contains(QStringLiteral("Version 2.10")));
    QVERIFY(texts.contains(QStringLiteral("LHA library: liblhasa 0.3.1")));
    const auto *logo = box.findChild<QLabel *>(QStringLiteral("picIcon"));
    // Stops the test here if the label is missing, before the pointer is used in the next line.
    QVERIFY(logo);
    QCOMPARE(logo->pixmap().size(), QSize(135, 50));
}

void tst_aboutbox::splitsContactLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one") << QStringLiteral("https://example.org/")
                         << QStringList{QStringLiteral("https://example.org/")};
    // Blanks around an entry are trimmed, so the bar may be written with space on either side.
    QTest::newRow("two with blanks")
        << QStringLiteral(" https://example.org/ | mailto:a@example.org ")
        << QStringList{QStringLiteral("https://example.org/"), QStringLiteral("mailto:a@example.org")};
    // Leading, trailing and doubled bars create empty entries, which are dropped, so one link
    // remains and not four entries.
    QTest::newRow("empty entries dropped")
        << QStringLiteral("|https://example.org/||")
        << QStringList{QStringLiteral("https://example.org/")};
}

void tst_aboutbox::splitsContactLinks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(AboutBox::splitContactLinks(text), expected);
}

void tst_aboutbox::showsOneLabelPerLink_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hrefs");
    QTest::newRow("none") << QString() << QStringList();
    // The first address contains an ampersand, which has a special meaning in HTML, so it shows
    // whether the address survives being put into a rich text label.
    QTest::newRow("two") << QStringLiteral("https://example.org/a?x=1&y=2|mailto:a@example.org")
                         << QStringList{QStringLiteral("https://example.org/a?x=1&y=2"),
                                        QStringLiteral("mailto:a@example.org")};
}

void tst_aboutbox::showsOneLabelPerLink()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hrefs);
    AboutBox box(text, QStringLiteral("0.3.1"));
    const QList<QLabel *> links = linkLabels(box);
    // Comparing the counts first keeps the index into the expected list within range in the loop
    // below.
    QCOMPARE(links.size(), hrefs.size());
    for (int i = 0; i < links.size(); ++i) {
        // The label holds markup, so it is parsed by a text document and the visible text is
        // compared. This checks what the user reads, not the target of the link.
        QTextDocument document;
        document.setHtml(links.at(i)->text());
        QCOMPARE(document.toPlainText(), hrefs.at(i));
        QVERIFY(links.at(i)->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    }
}

void tst_aboutbox::activatedLinkOpensOnDesktop()
{
    UrlRecorder recorder;
    // Sends URLs of this scheme to the recorder's open slot. The scheme is one used only for this
    // test, so handling of ordinary web and mail links is unaffected.
    QDesktopServices::setUrlHandler(QStringLiteral("quilltest"), &recorder, "open");
    AboutBox box(QStringLiteral("quilltest://author/page"), QStringLiteral("0.3.1"));
    const QList<QLabel *> links = linkLabels(box);
    QCOMPARE(links.size(), 1);
    // Emitting the signal stands for a click on the link and spares the test from finding its
    // position within the label.
    emit links.first()->linkActivated(QStringLiteral("quilltest://author/page"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("quilltest"));
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("quilltest://author/page"))});
}

void tst_aboutbox::okCloses()
{
    AboutBox box(QString{}, QStringLiteral("0.3.1"));
    // The box has to be visible first, or the check after the click would hold without anything
    // having been closed.
    box.show();
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // The result tells acceptance from a mere close or a cancel, which would also hide the box.
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(tst_aboutbox)
#include "tst_aboutbox.moc"
