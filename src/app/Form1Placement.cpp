// The main window's placement and font, restored when it opens and stored when it closes.
#include "app/Form1.h"

#include "app/StoredPlacement.h"
#include "platform/FirstExpose.h"
#include "platform/Settings.h"
#include "editor/EditBuffer.h"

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

std::optional<int> settingNumber(const QString &section, const QString &key)
{
    bool ok = false;
    const int value = ReadSetting(section, key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString pointSizeText(double size)
{
    QString text = QString::number(size, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void Form1::restorePlacement()
{
    const QString state = ReadSetting(QStringLiteral("Window"), QStringLiteral("WindowState"));
    if (state == QLatin1String("2")) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (state != QLatin1String("0"))
        return;
    const auto top = settingNumber(QStringLiteral("Window"), QStringLiteral("top"));
    const auto left = settingNumber(QStringLiteral("Window"), QStringLiteral("left"));
    const auto height = settingNumber(QStringLiteral("Window"), QStringLiteral("height"));
    const auto width = settingNumber(QStringLiteral("Window"), QStringLiteral("width"));
    const QRect frame = frameGeometry();
    const QRect outer(left ? qRound(*left / twipsPerPixelX()) : frame.x(),
                      top ? qRound(*top / twipsPerPixelY()) : frame.y(),
                      width ? qRound(*width / twipsPerPixelX()) : frame.width(),
                      height ? qRound(*height / twipsPerPixelY()) : frame.height());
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
    const QString name = ReadSetting(QStringLiteral("Font"), QStringLiteral("Name"));
    if (name.isEmpty())
        return;
    QFont font = m_buffer->font();
    font.setFamily(name);
    bool ok = false;
    const double size = ReadSetting(QStringLiteral("Font"), QStringLiteral("Size")).toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    font.setBold(ReadSetting(QStringLiteral("Font"), QStringLiteral("Bold")) == QLatin1String("True"));
    font.setItalic(ReadSetting(QStringLiteral("Font"), QStringLiteral("Italic")) == QLatin1String("True"));
    m_buffer->setFont(font);
}

void Form1::storePlacementAndFont()
{
    const QString state = isMinimized() ? QStringLiteral("1")
                          : isMaximized() ? QStringLiteral("2")
                                          : QStringLiteral("0");
    const QRect frame = windowHandle() ? windowHandle()->frameGeometry() : frameGeometry();
    WriteSetting(QStringLiteral("Window"), QStringLiteral("WindowState"), state);
    WriteSetting(QStringLiteral("Window"), QStringLiteral("top"), QString::number(qRound(frame.top() * twipsPerPixelY())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("left"), QString::number(qRound(frame.left() * twipsPerPixelX())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("height"), QString::number(qRound(frame.height() * twipsPerPixelY())));
    WriteSetting(QStringLiteral("Window"), QStringLiteral("width"), QString::number(qRound(frame.width() * twipsPerPixelX())));

    const QFont font = m_buffer->font();
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Name"), font.family());
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Size"), pointSizeText(font.pointSizeF()));
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Bold"), trueFalse(font.bold()));
    WriteSetting(QStringLiteral("Font"), QStringLiteral("Italic"), trueFalse(font.italic()));
}
