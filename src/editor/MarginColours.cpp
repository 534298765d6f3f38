// Margin and band colours: see the header. Each shade moves the background towards black or
// white, whichever lies farther from it, until it stands a given contrast apart.
#include "editor/MarginColours.h"

#include <cmath>

namespace {

// Numbers read like ordinary text (4.5 is the usual least for it; a little more for thin
// strokes), the band is seen without taking the eye.
constexpr double numberContrast = 5.0;
constexpr double bandContrast = 1.15;

double linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto channel = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The least move from the background towards the pole that stands the contrast apart from
// the background; the pole itself when nothing nearer does.
QColor shadeApart(const QColor &background, const QColor &pole, double wanted)
{
    if (margincolours::contrast(pole, background) <= wanted)
        return pole;
    double near = 0.0;
    double far = 1.0;
    for (int step = 0; step < 16; ++step) {
        const double middle = (near + far) / 2;
        if (margincolours::contrast(mixed(background, pole, middle), background) >= wanted)
            far = middle;
        else
            near = middle;
    }
    // The shades tried are whole channels already, so the far end always stands apart.
    return mixed(background, pole, far);
}

} // namespace

namespace margincolours {

double contrast(const QColor &first, const QColor &second)
{
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

} // namespace margincolours

MarginColours MarginColours::forBackground(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor pole = margincolours::contrast(black, background) >= margincolours::contrast(white, background)
                            ? black
                            : white;
    MarginColours colours;
    colours.numbers = shadeApart(background, pole, numberContrast);
    colours.currentNumber = pole;
    colours.band = shadeApart(background, pole, bandContrast);
    return colours;
}
