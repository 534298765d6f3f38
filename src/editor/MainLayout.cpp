// The main window's layout rule; heights of the bottom row are those of the designed window.
#include "editor/MainLayout.h"

namespace mainlayout {
namespace {

constexpr int rowHeight = 255;
constexpr int nameBoxHeight = 285;
constexpr int statusHeight = 285;

} // namespace

MainLayout compute(int outerWidth, int outerHeight)
{
    MainLayout layout;
    if (outerHeight < minimumHeight) {
        layout.springBackHeight = minimumHeight;
        return layout;
    }
    const int bufferWidth = outerWidth - 390;
    const int bufferHeight = outerHeight - 1800;
    const int row = bufferHeight + 545;

    layout.toolbar = QRect(0, 0, outerWidth, toolbarHeight);
    layout.text1 = QRect(120, 480, bufferWidth, bufferHeight);
    layout.label3 = QRect(bufferWidth - 2725, row, 420, rowHeight);
    layout.label2 = QRect(bufferWidth - 2285, row, 1035, rowHeight);
    layout.label7 = QRect(bufferWidth - 1265, row, 1005, rowHeight);
    layout.command20 = QRect(bufferWidth - 240, row, 525, rowHeight);
    layout.label4 = QRect(0, row, 840, rowHeight);
    const int nameWidth = layout.label3.left() >= 900 ? layout.label3.left() - 900 : 1;
    layout.text11 = QRect(840, row, nameWidth, nameBoxHeight);
    layout.text10 = QRect(0, bufferHeight + 820, outerWidth - 125, statusHeight);
    return layout;
}

} // namespace mainlayout
