// Placement of the main window's controls in the pixels of its client area (below the menu
// bar). The designed placement is in twips; each control gets at least its designed size and
// at least the room its text needs on this desktop, and the status line ends at the bottom.
#pragma once

#include <QRect>
#include <QSize>

// What the controls need on this desktop, in pixels: their texts in the font in use.
struct MainLayoutNeeds {
    QSize client;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    int toolbarHeight = 0;
    int rowHeight = 0; // the tallest control of the bottom row
    int statusHeight = 0;
    int label4Width = 0;
    int label3Width = 0;
    int label2Width = 0;
    int label7Width = 0;
    int command20Width = 0;
};

struct MainLayout {
    // Set, as the client height to go back to, when the client is too low for the buffer
    // to keep any height; nothing else is then placed.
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

// The designed window: outer size of the reset command, inner area at opening, in twips.
constexpr int resetWidth = 8925;
constexpr int resetHeight = 7335;
constexpr int innerWidth = 8805;
constexpr int innerHeight = 6645;

MainLayout compute(const MainLayoutNeeds &needs);

} // namespace mainlayout
