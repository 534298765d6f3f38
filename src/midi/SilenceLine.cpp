// The silence line: see the header.
#include "midi/SilenceLine.h"

#include "midi/MidiAuditionChannel.h"

#include <QBoxLayout>
#include <QLabel>

namespace silenceLine {

void addIfSilent(QWidget *host, const MidiAuditionChannel &channel)
{
    const QString text = channel.silenceText();
    auto *layout = qobject_cast<QBoxLayout *>(host->layout());
    if (text.isEmpty() || !layout)
        return;
    auto *line = new QLabel(text);
    line->setObjectName(QStringLiteral("lblNoSound"));
    // A long reason wraps within the window's width instead of widening it.
    QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    line->setSizePolicy(wrapping);
    line->setWordWrap(true);
    layout->addWidget(line);
    QWidget *window = host->window();
    const int width = window->width();
    QLayout *top = window->layout();
    top->activate();
    window->setFixedSize(width, top->hasHeightForWidth() ? top->totalHeightForWidth(width) : top->totalSizeHint().height());
}

} // namespace silenceLine
