// The instrument list: see the header.
#include "midi/frmNeiro.h"

#include "midi/InstrumentPanel.h"
#include "widgets/ToolWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<frmNeiro> modelessList;

} // namespace

frmNeiro::frmNeiro(QWidget *parent)
    : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmNeiro"));
    setWindowTitle(QStringLiteral("音色リスト"));
    auto *hint = new QLabel(QStringLiteral("試聴したい楽器を選んでから、試聴ボタンを押すと音が鳴ります。"));
    hint->setObjectName(QStringLiteral("Label1"));
    m_panel = new InstrumentPanel(12);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_panel);
    setFixedSize(sizeHint());
    // A double-click or Enter on an instrument is "♪" here (the wizard shows the same panel).
    if (auto *list = m_panel->findChild<QListWidget *>(QStringLiteral("List1")))
        connect(list, &QListWidget::itemActivated, m_panel, &InstrumentPanel::audition);
    // Placed first, so the boxes of a failed open are centred where the window will show.
    toolWindow::centreOnScreen(this);
    m_panel->openChannel(this);
}

frmNeiro *frmNeiro::showModeless(QWidget *parent)
{
    return toolWindow::showModeless(modelessList, [parent] { return new frmNeiro(parent); });
}

void frmNeiro::showModal(QWidget *parent)
{
    if (modelessList) {
        toolWindow::bringToFront(modelessList);
        return;
    }
    frmNeiro list(parent);
    toolWindow::centreOnScreen(&list);
    list.exec();
}

VoiceSettings frmNeiro::voice() const
{
    return m_panel->voice();
}

void frmNeiro::audition()
{
    m_panel->audition();
}

void frmNeiro::stop()
{
    m_panel->stop();
}

void frmNeiro::done(int result)
{
    m_panel->closeChannel();
    QDialog::done(result);
}
