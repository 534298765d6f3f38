// Help viewer: a text browser that reads ".txt" files as CP932 plain text, and a search bar.
#include "app/HelpWindow.h"

#include "platform/Cp932.h"
#include "platform/ToolControls.h"
#include "platform/ToolWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// "Readme.txt" is CP932 like every text this program writes; the pages are UTF-8 HTML and
// name their own charset.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (name.isLocalFile() && name.fileName().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            QFile file(name.toLocalFile());
            if (!file.open(QIODevice::ReadOnly))
                return {};
            QString text = platform::cp932::decode(file.readAll()).text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            return QString(QStringLiteral("<pre style=\"white-space: pre-wrap\">") + text.toHtmlEscaped()
                           + QStringLiteral("</pre>"));
        }
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser = new HelpBrowser;
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_find = toolControls::lineBox(QStringLiteral("helpFind"));
    m_findStatus = new QLabel;
    m_findStatus->setObjectName(QStringLiteral("helpFindStatus"));
    QLabel *findLabel = toolControls::label(QStringLiteral("検索(&F):"), m_find);
    QPushButton *back = toolControls::button(QStringLiteral("戻る"), "helpBack");
    QPushButton *forward = toolControls::button(QStringLiteral("進む"), "helpForward");
    QPushButton *next = toolControls::button(QStringLiteral("次を検索"), "helpFindNext");
    QPushButton *previous = toolControls::button(QStringLiteral("前を検索"), "helpFindPrevious");

    auto *bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(findLabel);
    bar->addWidget(m_find, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(m_findStatus);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    resize(760, 600);

    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::followTitle);

    connect(m_find, &QLineEdit::returnPressed, this, [this] { findText(); });
    connect(next, &QPushButton::clicked, this, [this] { findText(); });
    connect(previous, &QPushButton::clicked, this, [this] { findText(QTextDocument::FindBackward); });
    connect(m_find, &QLineEdit::textChanged, m_findStatus, &QLabel::clear);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &HelpWindow::startSearch);
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { findText(); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            [this] { findText(QTextDocument::FindBackward); });
}

void HelpWindow::showFile(const QString &path)
{
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    toolWindow::bringToFront(this);
}

bool HelpWindow::findText(QTextDocument::FindFlags flags)
{
    const QString text = m_find->text();
    if (text.isEmpty())
        return false;
    bool found = m_browser->find(text, flags);
    if (!found) {
        const QTextCursor before = m_browser->textCursor();
        QTextCursor wrapped = before;
        wrapped.movePosition(flags.testFlag(QTextDocument::FindBackward) ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(wrapped);
        found = m_browser->find(text, flags);
        if (!found)
            m_browser->setTextCursor(before);
    }
    m_findStatus->setText(found ? QString() : QStringLiteral("見つかりません"));
    return found;
}

void HelpWindow::startSearch()
{
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

void HelpWindow::followTitle(const QUrl &source)
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? source.fileName() : title);
}
