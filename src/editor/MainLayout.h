// Placement of the main window's controls for a given outer window size, all in twips
// (1/1440 inch) and in the coordinates of the window's client area.
#pragma once

#include <QRect>

struct MainLayout {
    // Set when the window is lower than the smallest height; nothing else is then placed.
    int springBackHeight = 0;
    QRect toolbar;
    QRect text1;
    QRect label4;
    QRect text11;
    QRect label3;
    QRect label2;
    QRect label7;
    QRect command20;
    QRect text10;
};

namespace mainlayout {

constexpr int minimumHeight = 1800;
constexpr int toolbarHeight = 420;
// The designed window: outer size of the reset command, inner area at opening.
constexpr int resetWidth = 8925;
constexpr int resetHeight = 7335;
constexpr int innerWidth = 8805;
constexpr int innerHeight = 6645;

MainLayout compute(int outerWidth, int outerHeight);

} // namespace mainlayout
