// Zoom steps: see the header.
#include "editor/BufferZoom.h"

#include "editor/BufferView.h"

#include <QFontInfo>
#include <array>

namespace zoomsteps {
namespace {

// Must stay in ascending order: larger takes the first match from the front, smaller the first
// from the back.
constexpr std::array<double, 22> ladder{6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20,
                                        22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72};
// Stored sizes carry four decimals; closer than this is the rung itself.
constexpr double sameSize = 0.001;

} // namespace

double larger(double size)
{
    for (const double rung : ladder) {
        // With the tolerance 9.9999 counts as rung 10, so the next size is 11 and no step is lost
        // on an invisible change.
        if (rung > size + sameSize)
            return rung;
    }
    return size;
}

double smaller(double size)
{
    for (auto rung = ladder.rbegin(); rung != ladder.rend(); ++rung) {
        if (*rung < size - sameSize)
            return *rung;
    }
    return size;
}

} // namespace zoomsteps

// size() reads m_view, so m_view must stay declared before m_chosenSize.
BufferZoom::BufferZoom(BufferView *view)
    : QObject(view)
    , m_view(view)
    , m_chosenSize(size())
{
    connect(view, &BufferView::zoomRequested, this, &BufferZoom::zoomBy);
}

void BufferZoom::setChosenFont(const QFont &font)
{
    m_view->setFont(font);
    // Read back through the view, so a font given in pixels is also remembered in points.
    m_chosenSize = size();
}

double BufferZoom::size() const
{
    const QFont font = m_view->font();
    // pointSizeF is -1 for a font set in pixels; QFontInfo then supplies the size.
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

void BufferZoom::zoomIn()
{
    zoomBy(1);
}

void BufferZoom::zoomOut()
{
    zoomBy(-1);
}

void BufferZoom::zoomBy(int steps)
{
    // All steps are walked before the font is set once: three steps from 10 pass 11 and 12 and set
    // 14.
    double points = size();
    for (; steps > 0; --steps)
        points = zoomsteps::larger(points);
    for (; steps < 0; ++steps)
        points = zoomsteps::smaller(points);
    setSize(points);
}

void BufferZoom::resetZoom()
{
    setSize(m_chosenSize);
}

void BufferZoom::setSize(double points)
{
    if (qFuzzyCompare(points, size()))
        return;
    QFont font = m_view->font();
    font.setPointSizeF(points);
    m_view->setFont(font);
}
