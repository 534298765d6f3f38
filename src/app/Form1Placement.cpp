// The main window's placement and font, restored when it opens and stored when it closes.
#include "app/Form1.h"

#include "app/StoredPlacement.h"
#include "editor/BufferZoom.h"
#include "editor/EditBuffer.h"
#include "platform/SettingsKeys.h"
#include "widgets/FirstExpose.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>
#include <functional>

namespace {

// The smallest outer window a stored placement may give, in twips: the designed height the
// window springs back to, and the width at which the file-name box keeps room beside the
// size and line displays.
constexpr int smallestStoredWidth = 4015;
constexpr int smallestStoredHeight = 1800;

} // namespace

void Form1::restorePlacement()
{
    const std::optional<settings::WindowState> state = settings::windowState();
    if (state == settings::WindowState::Maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // A window closed while minimised kept the minimised rectangle: the designed placement stays.
    if (state != settings::WindowState::Normal)
        return;
    const settings::WindowTwips twips = settings::windowTwips();
    const QRect frame = frameGeometry();
    const QRect outer(twips.left ? qRound(*twips.left / twipsPerPixelX()) : frame.x(),
                      twips.top ? qRound(*twips.top / twipsPerPixelY()) : frame.y(),
                      twips.width ? qRound(*twips.width / twipsPerPixelX()) : frame.width(),
                      twips.height ? qRound(*twips.height / twipsPerPixelY()) : frame.height());
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QSize minimum(qRound(smallestStoredWidth / twipsPerPixelX()),
                        qRound(smallestStoredHeight / twipsPerPixelY()));
    // A rectangle nobody could see or take hold of leaves the designed placement, centred.
    if (!storedplacement::isReachable(outer, minimum, screens, style()->pixelMetric(QStyle::PM_TitleBarHeight)))
        return;
    applyPlacement(outer);
    // The stored rectangle includes the window manager's frame, whose size is known only once
    // the window has been framed; until then the stored outer size would become the inner size
    // and the window grow by its frame at every start.
    m_pendingPlacement = outer;
}

void Form1::applyPlacement(const QRect &outerPixels)
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    move(outerPixels.topLeft());
    resize(outerPixels.size().shrunkBy(frame));
}

void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_pendingPlacement || !windowHandle())
        return;
    // Some platforms know the frame once the window is shown, a window manager only once it
    // has framed the window.
    applyPlacement(*m_pendingPlacement);
    if (windowHandle()->isExposed()) {
        m_pendingPlacement.reset();
        return;
    }
    new FirstExpose(windowHandle(), [this] {
        if (m_pendingPlacement)
            applyPlacement(*std::exchange(m_pendingPlacement, std::nullopt));
    });
}

void Form1::restoreFont()
{
    const QString name = settings::fontName();
    if (name.isEmpty())
        return;
    QFont font = m_buffer->font();
    font.setFamily(name);
    if (const std::optional<double> size = settings::fontSize())
        font.setPointSizeF(*size);
    font.setBold(settings::fontBold());
    font.setItalic(settings::fontItalic());
    m_zoom->setChosenFont(font);
}

void Form1::storePlacementAndFont()
{
    settings::setWindowState(isMinimized()   ? settings::WindowState::Minimised
                             : isMaximized() ? settings::WindowState::Maximised
                                             : settings::WindowState::Normal);
    const QRect frame = windowHandle() ? windowHandle()->frameGeometry() : frameGeometry();
    settings::setWindowTwips(qRound(frame.top() * twipsPerPixelY()), qRound(frame.left() * twipsPerPixelX()),
                             qRound(frame.height() * twipsPerPixelY()), qRound(frame.width() * twipsPerPixelX()));

    const QFont font = m_buffer->font();
    settings::setFont(font.family(), font.pointSizeF(), font.bold(), font.italic());
}
