// The splash window: the logo flies together from scattered tiles, and after two seconds a
// button lets the start-up go on.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRandomGenerator>

class QLabel;
class QPushButton;
class QTimer;

namespace splash {

inline constexpr int tileSize = 5;
inline constexpr int tileColumns = 27;
inline constexpr int tileRows = 10;
inline constexpr int lastFrame = 50;
inline constexpr QPoint logoOrigin{70, 50};

// A tile's start coordinate from a random value in [0, 1): floor(random × span − 10).
int tileStart(double random, int span);

// Where tile (i, j) is drawn in a frame: its start at frame 0, its place in the assembled
// logo at lastFrame, on the straight line between them in between (halves round to even).
QPoint tilePosition(int i, int j, int startX, int startY, int frame);

} // namespace splash

class startup : public QDialog {
    Q_OBJECT

public:
    // commandLine is the program's command line, empty when it was started without one.
    explicit startup(const QString &commandLine, QWidget *parent = nullptr);

    // What the drawing area shows.
    QImage canvas() const;

public slots:
    void animationTick();
    void secondsTick();

private:
    void chooseTileStarts();
    void drawFrame();

    class Canvas;

    Canvas *m_canvas;
    QLabel *m_label;
    QPushButton *m_button;
    QTimer *m_animationTimer;
    QTimer *m_secondsTimer;
    QImage m_logo;
    QRandomGenerator m_random;
    int m_frame = 0;
    int m_seconds = 0;
    int m_startX[splash::tileColumns][splash::tileRows] = {};
    int m_startY[splash::tileColumns][splash::tileRows] = {};
};
