// The side panel "目次": see the header.
#include "editor/OutlinePanel.h"

#include "editor/CrLfPositions.h"
#include "editor/EditBuffer.h"
#include "editor/EditorText.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

OutlinePanel::OutlinePanel(EditorText &text, QWidget *parent)
    : QDockWidget(QStringLiteral("目次"), parent)
    , m_text(text)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("dockOutline"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_list->setObjectName(QStringLiteral("lstOutline"));
    m_list->setAccessibleName(QStringLiteral("目次"));
    setWidget(m_list);
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, &OutlinePanel::refresh);
    connect(&m_text, &EditorText::edited, this, &OutlinePanel::textEdited);
    connect(m_list, &QListWidget::itemClicked, this, &OutlinePanel::jumpTo);
    connect(m_list, &QListWidget::itemActivated, this, &OutlinePanel::jumpTo);
}

void OutlinePanel::refresh()
{
    m_pause.stop();
    QList<OutlineEntry> entries = outline::songOutline(m_text.buffer().text());
    if (entries == m_entries)
        return;
    // An edit seldom changes the number of entries: the items stay and only changed texts
    // are set, so the list keeps its place and a long song's list is not built again.
    if (entries.size() != m_entries.size()) {
        m_list->clear();
        for (qsizetype i = 0; i < entries.size(); ++i)
            new QListWidgetItem(m_list);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QListWidgetItem *item = m_list->item(int(i));
        if (item->text() != entries.at(i).caption)
            item->setText(entries.at(i).caption);
        item->setData(Qt::UserRole, entries.at(i).line);
    }
    m_entries = std::move(entries);
}

void OutlinePanel::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    refresh();
}

void OutlinePanel::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}

void OutlinePanel::textEdited()
{
    // A hidden panel reads the text when it is shown again.
    if (isVisible())
        m_pause.start();
}

void OutlinePanel::jumpTo(QListWidgetItem *item)
{
    const QTextDocument &document = *m_text.buffer().document();
    const int line = qBound(1, item->data(Qt::UserRole).toInt(), document.blockCount());
    EditBuffer &buffer = m_text.buffer();
    buffer.setFocus();
    buffer.setSelStart(crlf::toOffset(document, document.findBlockByNumber(line - 1).position()));
    buffer.view()->centerCursor();
}
