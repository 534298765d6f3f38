// Tests of the program's icon: drawn from the picture installed for the desktop, at the
// sizes window frames ask for.
#include "app/ProgramIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

class tst_programicon : public QObject {
    Q_OBJECT

private slots:
    void drawnFromTheDesktopPicture();
};

void tst_programicon::drawnFromTheDesktopPicture()
{
    const QIcon icon = quill::programIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(128, 128)));
    const QImage picture = icon.pixmap(QSize(128, 128)).toImage();
    // The sheet's paper above the staff, a staff line, and the clear corner at the bottom right.
    QCOMPARE(QColor(picture.pixel(30, 30)).name(), QStringLiteral("#fdf6e3"));
    QCOMPARE(QColor(picture.pixel(30, 56)).name(), QStringLiteral("#b5a88c"));
    QCOMPARE(qAlpha(picture.pixel(124, 124)), 0);
}

QTEST_MAIN(tst_programicon)
#include "tst_programicon.moc"
