// Zoom of the edit buffer: its font size goes up and down the usual ladder of type sizes
// from 6 to 72 points, and back to the size the user chose (the font dialog's, or the one
// stored at the last close). Only the size changes; name, bold and italic stay.
#pragma once

#include <QObject>

class BufferView;
class QFont;

namespace zoomsteps {

inline constexpr double smallest = 6;
inline constexpr double largest = 72;

// The next size of the ladder above or below; the size itself at the end of the ladder. A
// size off the ladder (9.5, or 100 from the font dialog) moves to its next rung inside it.
double larger(double size);
double smaller(double size);

} // namespace zoomsteps

class BufferZoom : public QObject {
    Q_OBJECT

public:
    // Follows the view's Ctrl+wheel steps.
    explicit BufferZoom(BufferView *view);

    // Sets the view's font; its size is what resetZoom returns to.
    void setChosenFont(const QFont &font);
    double chosenSize() const { return m_chosenSize; }
    // The view's size in points, also for a font given in pixels.
    double size() const;

    void zoomIn();
    void zoomOut();
    void resetZoom();
    // Positive steps larger, negative smaller.
    void zoomBy(int steps);

private:
    void setSize(double points);

    BufferView *m_view;
    double m_chosenSize;
};
