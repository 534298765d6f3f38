// Work put off until a window's first paint: it runs once, after that paint, never for a
// window that is gone.
#include "widgets/FirstExpose.h"

#include <QWidget>
#include <QtTest>

// Checks that work handed to afterFirstPaint waits for a paint, runs a single time across a hide
// and show, and is dropped when its window is deleted first.
class tst_firstexpose : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint();
    void nothingRunsForAWindowGoneBeforeItsPaint();
};

namespace {

class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

void tst_firstexpose::runsOnceAfterTheFirstPaint()
{
    CountingWindow window;
    window.resize(200, 100);
    // Each run appends the paint count it saw, so the size counts runs and the value shows whether
    // a paint came before.
    QList<int> paintsSeen;
    afterFirstPaint(&window, 0, [&] { paintsSeen.append(window.paints); });
    QCoreApplication::processEvents();
    QVERIFY(paintsSeen.isEmpty());

    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(paintsSeen.size(), 1, 30000);
    QVERIFY(paintsSeen.first() >= 1);

    // Showing the window again brings another paint, which would expose work that was still
    // registered.
    window.hide();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(window.paints > paintsSeen.first(), 30000);
    QCoreApplication::processEvents();
    QCOMPARE(paintsSeen.size(), 1);
}

void tst_firstexpose::nothingRunsForAWindowGoneBeforeItsPaint()
{
    bool ran = false;
    auto *window = new CountingWindow;
    afterFirstPaint(window, 0, [&] { ran = true; });
    window->show();
    delete window;
    // Several turns give work queued by an earlier turn its chance to run.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    QVERIFY(!ran);
}

QTEST_MAIN(tst_firstexpose)
#include "tst_firstexpose.moc"
