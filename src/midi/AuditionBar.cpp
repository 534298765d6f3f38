// An audition window's bar row: see the header.
#include "midi/AuditionBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

AuditionBar::AuditionBar(const QString &caption, Range range, const char *barName, const char *boxName,
                         QWidget *window)
    : QObject(window),
      m_label(new QLabel(caption, window)),
      m_bar(new QScrollBar(Qt::Horizontal, window)),
      m_box(new QLineEdit(window))
{
    m_bar->setObjectName(QLatin1String(barName));
    m_bar->setRange(range.minimum, range.maximum);
    m_bar->setSingleStep(1);
    m_bar->setPageStep(10);
    m_bar->setValue(range.initial);
    // A drag sounds once, where the thumb is let go.
    m_bar->setTracking(false);
    m_bar->setMinimumWidth(200);
    m_bar->setFocusPolicy(Qt::StrongFocus);

    m_box->setObjectName(QLatin1String(boxName));
    m_box->setReadOnly(true);
    m_box->setAlignment(Qt::AlignRight);
    m_box->setMaximumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("-000")) * 2);
    m_box->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    show(range.initial);

    // The mnemonic reaches the bar, which the keys move; the box only shows its value.
    m_label->setBuddy(m_bar);

    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        show(value);
        emit changed(value);
    });
}

int AuditionBar::value() const
{
    return m_box->text().toInt();
}

void AuditionBar::addTo(QGridLayout *grid, int row) const
{
    grid->addWidget(m_label, row, 0);
    grid->addWidget(m_bar, row, 1);
    grid->addWidget(m_box, row, 2);
}

void AuditionBar::show(int value)
{
    m_box->setText(QString::number(value));
}
