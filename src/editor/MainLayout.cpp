// The main window's layout rule. The designed bottom row, right to left from the window's
// edge: the jump button, the line display, the size display and its caption; the file-name
// caption at the left edge and the name box filling the rest. Below it the status line over
// the full width, down to the window's bottom. Sizes and gaps are the designed twips, widened
// where a text needs more.
#include "editor/MainLayout.h"

#include <QtGlobal>

namespace mainlayout {
namespace {

constexpr int toolbarHeight = 420;
constexpr int bufferLeft = 120;
constexpr int bufferGapBelowToolbar = 60;
constexpr int bufferRightMargin = 150;
constexpr int rowGapBelowBuffer = 65;
constexpr int statusGapBelowRow = 20;
constexpr int rowHeight = 255;
constexpr int statusHeight = 285;
constexpr int label4Width = 840;
constexpr int nameBoxGapRight = 60;
constexpr int label3Width = 440;
constexpr int label2Width = 1035;
constexpr int label7Width = 1005;
constexpr int jumpGapLeft = 20;
constexpr int command20Width = 525;

} // namespace

MainLayout compute(const MainLayoutNeeds &needs)
{
    const auto across = [&](int twips, int needed = 0) { return qMax(qRound(twips / needs.twipsPerPixelX), needed); };
    const auto down = [&](int twips, int needed = 0) { return qMax(qRound(twips / needs.twipsPerPixelY), needed); };
    const int width = needs.client.width();
    const int height = needs.client.height();

    MainLayout layout;
    const int toolbar = down(toolbarHeight, needs.toolbarHeight);
    const int row = down(rowHeight, needs.rowHeight);
    const int status = down(statusHeight, needs.statusHeight);
    const int bufferTop = toolbar + down(bufferGapBelowToolbar);
    const int statusTop = height - status;
    const int rowTop = statusTop - down(statusGapBelowRow) - row;
    const int bufferHeight = rowTop - down(rowGapBelowBuffer) - bufferTop;
    if (bufferHeight < 0) {
        layout.springBackHeight = height - bufferHeight;
        return layout;
    }

    layout.toolbar = QRect(0, 0, width, toolbar);
    const int left = across(bufferLeft);
    layout.text1 = QRect(left, bufferTop, qMax(0, width - left - across(bufferRightMargin)), bufferHeight);

    const int jump = across(command20Width, needs.command20Width);
    layout.command20 = QRect(width - jump, rowTop, jump, row);
    const int line = across(label7Width, needs.label7Width);
    layout.label7 = QRect(layout.command20.left() - across(jumpGapLeft) - line, rowTop, line, row);
    const int size = across(label2Width, needs.label2Width);
    layout.label2 = QRect(layout.label7.left() - size, rowTop, size, row);
    const int sizeCaption = across(label3Width, needs.label3Width);
    layout.label3 = QRect(layout.label2.left() - sizeCaption, rowTop, sizeCaption, row);
    layout.label4 = QRect(0, rowTop, across(label4Width, needs.label4Width), row);
    const int nameLeft = layout.label4.right() + 1;
    const int nameWidth = layout.label3.left() - across(nameBoxGapRight) - nameLeft;
    layout.text11 = QRect(nameLeft, rowTop, qMax(1, nameWidth), row);
    layout.text10 = QRect(0, statusTop, width, status);
    return layout;
}

} // namespace mainlayout
