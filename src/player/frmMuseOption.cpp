// Shows one check box per start-up switch; only OK writes the switch keys.
#include "player/frmMuseOption.h"

#include "player/PlayOptions.h"
#include "widgets/ToolWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Builds the check boxes from the option table, each set from the stored state, and connects OK to
// saveAndClose and Cancel to a plain reject, which stores nothing. The boxes are kept in table
// order, because saveAndClose pairs them with the options by position alone. The window is sized
// to its contents before it is centred on the primary screen, since the centring uses its size.
frmMuseOption::frmMuseOption(QWidget *parent) : QDialog(parent, toolWindow::flags())
{
    setObjectName(QStringLiteral("frmMuseOption"));
    setWindowTitle(QStringLiteral("Muse再生オプション"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    int number = 1;
    for (const PlayOption &option : playOptions()) {
        auto *check = new QCheckBox(QString::fromUtf8(option.caption), this);
        check->setObjectName(QStringLiteral("Check%1").arg(number++));
        check->setChecked(playOptionOn(option));
        layout->addWidget(check);
        m_checks.append(check);
    }

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &frmMuseOption::saveAndClose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmMuseOption::saveAndClose()
{
    // Box i belongs to entry i of the table. Every option is stored, changed or not, so a box left
    // unchecked clears its switch.
    for (qsizetype i = 0; i < m_checks.size(); ++i)
        storePlayOption(playOptions().at(size_t(i)), m_checks.at(i)->isChecked());
    accept();
}
