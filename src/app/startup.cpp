// The splash window: see the header.
#include "app/startup.h"

#include "app/Logo.h"
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace splash {

// Plays the logo animation in a modal dialog while a second timer holds back the button that
// accepts it. The first animation tick picks the tiles' random starts; that tick and the following
// ones paint a frame into the canvas image, then ask the canvas to repaint. A frame depends on the
// stored starts and m_frame alone, so the starts must be chosen before anything is drawn.
int tileStart(double random, int span)
{
    // floor, unlike a plain cast, rounds negatives down: with span 300, 0.001 gives -9.7 and so
    // -10, and 0.5 gives 140.
    return int(std::floor(random * span - 10));
}

QPoint tilePosition(int i, int j, int startX, int startY, int frame)
{
    const int homeX = tileSize * i + logoOrigin.x();
    const int homeY = tileSize * j + logoOrigin.y();
    // Falls from lastFrame to 0, so the offset from home shrinks to exactly nothing. For column 2,
    // home is 80; a start of 200 at frame 25 gives 120 * 25 / 50 + 80 = 140.
    const int remaining = lastFrame - frame;
    // nearbyint keeps the default rounding mode, which rounds halves to even.
    const double x = double((startX - homeX) * remaining) / lastFrame + homeX;
    const double y = double((startY - homeY) * remaining) / lastFrame + homeY;
    return QPoint(int(std::nearbyint(x)), int(std::nearbyint(y)));
}

} // namespace splash

namespace {

constexpr int windowWidth = 280;
constexpr int windowHeight = 151;
constexpr int startSpanX = 300;
constexpr int startSpanY = 160;
constexpr int secondsBeforeButton = 2;

} // namespace

// The black drawing area: shows the image the animation paints into.
class startup::Canvas : public QWidget {
public:
    Canvas(const QSize &size, QWidget *parent)
        : QWidget(parent), image(size, QImage::Format_RGB32)
    {
        // Qt no longer clears the background, so paintEvent() must cover the whole widget; the
        // image has the widget's size for that reason.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(QPoint(0, 0), size));
        image.fill(Qt::black);
    }

    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

// The canvas is created before the label and button, so these siblings stack above it and stay
// visible. The tick count seeds the generator, which varies the scatter between starts.
startup::startup(const QString &commandLine, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_canvas(new Canvas(QSize(windowWidth, windowHeight), this)),
      m_label(new QLabel(QStringLiteral("起動中..."), this)),
      m_button(new QPushButton(QStringLiteral("起動"), this)),
      m_animationTimer(new QTimer(this)),
      m_secondsTimer(new QTimer(this)),
      m_logo(quill::logoImage()),
      m_random(platform::clock().tickCount())
{
    setObjectName(QStringLiteral("startup"));
    setWindowTitle(QStringLiteral("Start up- Quillnote"));
    setModal(true);
    setFixedSize(windowWidth, windowHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setStyleSheet(QStringLiteral("color: white; background-color: black;"));
    m_label->setGeometry(8, 8, windowWidth - 16, 20);
    if (!commandLine.isEmpty())
        m_label->setText(commandLine + QStringLiteral("を開きます..."));

    m_button->setObjectName(QStringLiteral("Command1"));
    m_button->setGeometry((windowWidth - 80) / 2, windowHeight - 32, 80, 24);
    m_button->hide();
    connect(m_button, &QPushButton::clicked, this, &QDialog::accept);

    m_animationTimer->setObjectName(QStringLiteral("Timer1"));
    // One millisecond asks for the next frame as soon as the event loop gets to it; the
    // animation's length therefore depends on drawing speed.
    m_animationTimer->setInterval(1);
    connect(m_animationTimer, &QTimer::timeout, this, &startup::animationTick);
    m_secondsTimer->setObjectName(QStringLiteral("Timer2"));
    m_secondsTimer->setInterval(1000);
    connect(m_secondsTimer, &QTimer::timeout, this, &startup::secondsTick);
    m_animationTimer->start();
    m_secondsTimer->start();
}

QImage startup::canvas() const
{
    return m_canvas->image;
}

void startup::animationTick()
{
    // The slot is public and can be called without the timer; past the last frame it must leave
    // the finished logo alone.
    if (m_frame > splash::lastFrame)
        return;
    if (m_frame == 0)
        chooseTileStarts();
    drawFrame();
    ++m_frame;
    // Frames 0 to 50 are drawn, 51 ticks in all, and the last puts the tiles at home.
    if (m_frame > splash::lastFrame)
        m_animationTimer->stop();
    m_canvas->update();
}

void startup::secondsTick()
{
    ++m_seconds;
    if (m_seconds >= secondsBeforeButton)
        m_button->show();
}

void startup::chooseTileStarts()
{
    for (int i = 0; i < splash::tileColumns; ++i) {
        for (int j = 0; j < splash::tileRows; ++j) {
            m_startX[i][j] = splash::tileStart(m_random.generateDouble(), startSpanX);
            m_startY[i][j] = splash::tileStart(m_random.generateDouble(), startSpanY);
        }
    }
}

void startup::drawFrame()
{
    // A reference, so that painting reaches the canvas's own image and not a copy.
    QImage &image = m_canvas->image;
    // Wipes the previous frame, or moving tiles would leave trails.
    image.fill(Qt::black);
    QPainter painter(&image);
    for (int i = 0; i < splash::tileColumns; ++i) {
        for (int j = 0; j < splash::tileRows; ++j) {
            const QPoint target =
                splash::tilePosition(i, j, m_startX[i][j], m_startY[i][j], m_frame);
            // The source piece stays the same in every frame while the target moves. The grid
            // covers the logo's top left 135 by 50 pixels.
            const QRect tile(splash::tileSize * i, splash::tileSize * j, splash::tileSize,
                             splash::tileSize);
            painter.drawImage(target, m_logo, tile);
        }
    }
}
