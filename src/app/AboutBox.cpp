// The about box: see the header.
#include "app/AboutBox.h"

#include "app/Logo.h"
#include "core/Version.h"
#include "widgets/ToolWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Builds the about box from a logo, plain text lines, one label per contact link and an OK button.
// The constructor without texts passes the build's values to the one that lays everything out;
// splitContactLinks turns the list into single links first. Each link is escaped before it goes
// into the anchor's HTML, and a click hands it to the desktop instead of opening it in the label.
QLabel *linkLabel(const QString &link, int number, QWidget *parent)
{
    const QString escaped = link.toHtmlEscaped();
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped), parent);
    label->setObjectName(QStringLiteral("contactLink%1").arg(number));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
    return label;
}

// PlainText keeps QLabel from guessing the format, so a text with markup characters shows as
// written.
QLabel *textLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent)
    : AboutBox(QStringLiteral(QUILL_CONTACT_LINKS), QStringLiteral(QUILL_LHASA_VERSION), parent)
{
}

AboutBox::AboutBox(const QString &contactLinks, const QString &lhasaVersion, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("picIcon"));
    logo->setPixmap(QPixmap::fromImage(quill::logoImage()));

    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(QStringLiteral("Quillnote"), "lblTitle", this));
    texts->addWidget(
        textLabel(QStringLiteral("Version ") + quill::versionText(), "lblVersion", this));
    texts->addWidget(textLabel(QStringLiteral("LHA library: liblhasa ") + lhasaVersion,
                               "lblLhasa", this));
    const QStringList links = splitContactLinks(contactLinks);
    // Object names count from 1: the first link is contactLink1.
    for (int i = 0; i < links.size(); ++i)
        texts->addWidget(linkLabel(links.at(i), i + 1, this));

    auto *top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Holds the dialog at its size hint, so it grows with the number of links and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// " a | |b" gives "a" and "b". An empty list splits into one empty part, which is dropped, so no
// label is made.
QStringList AboutBox::splitContactLinks(const QString &contactLinks)
{
    QStringList links;
    for (const QString &part : contactLinks.split(QLatin1Char('|'))) {
        const QString link = part.trimmed();
        if (!link.isEmpty())
            links.append(link);
    }
    return links;
}
