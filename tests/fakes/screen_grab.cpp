// Writes a picture of the X screen named by $DISPLAY, or of one window on it, to a PNG
// file, for the end-to-end tests' screenshots and colour checks.
//
// Usage: screen_grab OUT.png [WINDOW-ID]     exit 0 once the file is written
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 3;
    bool number = true;
    const WId window = argc == 3 ? QByteArray(argv[2]).toULongLong(&number, 0) : 0;
    if (!number)
        return 2;
    const QImage picture = screen->grabWindow(window).toImage();
    if (picture.isNull())
        return 4;
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
