// The parts window: see the header.
#include "player/frmPart.h"

#include "player/PartChoice.h"
#include "widgets/ToolControls.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps a column of check boxes in step with the shared PartChoice. A click on a box or button
// only changes the choice; follow then redraws the boxes when the choice reports a change, so the
// choice stays the one source of what is heard. The event filter on the boxes remembers which part
// had the focus last, and solo acts on that part.
QPointer<frmPart> modelessWindow;

const char *const partProperty = "part";

// The letter travels with the box as a property; an object without it gives a null character,
// which matches no part.
QChar partOf(const QObject *box)
{
    return box->property(partProperty).value<QChar>();
}

} // namespace

frmPart::frmPart(PartChoice &choice, QWidget *parent)
    : QDialog(parent, toolWindow::flags())
    , m_choice(choice)
{
    setObjectName(QStringLiteral("frmPart"));
    setWindowTitle(QStringLiteral("パート"));

    m_boxArea = new QVBoxLayout;
    m_noParts = toolControls::label(QStringLiteral("この曲にはまだパートがありません。"), "lblNoParts");
    m_all = toolControls::button(QStringLiteral("すべて"), QStringLiteral("cmdAll"));
    m_solo = toolControls::button(QStringLiteral("ソロ"), QStringLiteral("cmdSolo"));
    // A click on a button leaves the focus on the box the solo is for.
    for (QPushButton *button : {m_all, m_solo})
        button->setFocusPolicy(Qt::TabFocus);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_all);
    buttons->addWidget(m_solo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_boxArea);
    layout->addWidget(m_noParts);
    layout->addLayout(buttons);
    // The window is as large as its parts, and keeps that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_all, &QPushButton::clicked, this, &frmPart::hearAll);
    connect(m_solo, &QPushButton::clicked, this, &frmPart::solo);
    connect(&m_choice, &PartChoice::changed, this, &frmPart::follow);
    // The choice may lag behind the text, so it looks again before the first boxes are made.
    // follow is also called directly, so they are built whether or not the refresh emits changed.
    m_choice.refresh();
    follow();
    if (!m_boxes.isEmpty())
        m_boxes.constFirst()->setFocus();
}

frmPart *frmPart::showModeless(QWidget *mainWindow, PartChoice &choice)
{
    return toolWindow::showModeless(modelessWindow, [mainWindow, &choice] { return new frmPart(choice, mainWindow); });
}

void frmPart::hearAll()
{
    m_choice.hearAll();
}

void frmPart::solo()
{
    // The remembered part can outlast its box when the song changes, and is null before any box
    // had the focus. Solo therefore acts only if a box for that part exists now.
    for (const QCheckBox *box : std::as_const(m_boxes)) {
        if (partOf(box) == m_focusedPart) {
            m_choice.solo(m_focusedPart);
            return;
        }
    }
}

bool frmPart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_focusedPart = partOf(watched);
    // The event is only observed and goes on to the base class, so the box still handles its focus
    // as usual.
    return QDialog::eventFilter(watched, event);
}

QCheckBox *frmPart::makeBox(QChar part)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkPart") + part);
    box->setProperty(partProperty, part);
    box->installEventFilter(this);
    // toggled also fires when code changes the check mark, which is why follow blocks the box's
    // signals while it sets it.
    connect(box, &QCheckBox::toggled, this, [this, part](bool heard) { m_choice.setHeard(part, heard); });
    return box;
}

void frmPart::follow()
{
    const QList<SongPart> &parts = m_choice.parts();
    // Boxes are rebuilt only when the letters differ; a new caption or choice updates the existing
    // ones. The size is compared first, so the loop stays within both lists.
    bool sameParts = parts.size() == m_boxes.size();
    for (int i = 0; sameParts && i < parts.size(); ++i)
        sameParts = partOf(m_boxes.at(i)) == parts.at(i).letter;
    if (!sameParts) {
        // Read before the boxes are deleted, since the focus goes with them. It stays null if the
        // focus was elsewhere, and then no new box takes it.
        const QChar focused = focusWidget() && m_boxes.contains(focusWidget()) ? partOf(focusWidget()) : QChar();
        qDeleteAll(m_boxes);
        m_boxes.clear();
        for (const SongPart &part : parts) {
            QCheckBox *box = makeBox(part.letter);
            m_boxArea->addWidget(box);
            m_boxes.append(box);
            if (part.letter == focused)
                box->setFocus();
        }
    }
    for (int i = 0; i < parts.size(); ++i) {
        QCheckBox *box = m_boxes.at(i);
        const QSignalBlocker quiet(box);
        // A member line's "&" is text, not a key mark.
        box->setText(QString(parts.at(i).caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        box->setChecked(m_choice.isHeard(parts.at(i).letter));
    }
    m_noParts->setVisible(parts.isEmpty());
    m_solo->setEnabled(!parts.isEmpty());
}
