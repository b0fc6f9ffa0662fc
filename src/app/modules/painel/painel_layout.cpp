#include "app/modules/painel/painel_layout.h"

#include <algorithm>
#include <cmath>

namespace painel {

PainelLayout painelLayoutFor(double width, double height)
{
    PainelLayout layout;
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    layout.portrait = height > width;
    const double unit = std::min(width, height);
    layout.margin = std::round(unit * 0.02);
    layout.titlePixelSize = std::round(unit * 0.065);
    layout.headerHeight = std::round(unit * 0.11);
    layout.notePixelSize = std::max(12.0, std::round(unit * 0.022));
    layout.footerHeight = std::round(layout.notePixelSize * 2.0);
    // A window not laid out yet (no size) still gets a layout that divides by nothing.
    layout.numberPixelSize = std::max(1.0, std::round(unit * kNumeroShare));

    if (layout.portrait) {
        layout.columnWidth = width - 2 * layout.margin;
        layout.columnHeight = (height - 3 * layout.margin - 2 * layout.headerHeight - layout.footerHeight) / 2;
    } else {
        layout.columnWidth = (width - 3 * layout.margin) / 2;
        layout.columnHeight = height - 2 * layout.margin - layout.headerHeight - layout.footerHeight;
    }
    layout.columnWidth = std::max(layout.columnWidth, 1.0);
    layout.columnHeight = std::max(layout.columnHeight, 1.0);

    // Room for three digits in bold with some air; a longer number shrinks to its cell.
    const double wantedWidth = layout.numberPixelSize * 2.2;
    const double wantedHeight = layout.numberPixelSize * 1.3;
    layout.columns = std::max(1, static_cast<int>(std::floor(layout.columnWidth / wantedWidth)));
    layout.rows = std::max(1, static_cast<int>(std::floor(layout.columnHeight / wantedHeight)));
    layout.cellWidth = std::floor(layout.columnWidth / layout.columns);
    layout.cellHeight = std::floor(layout.columnHeight / layout.rows);
    // A screen too small for one whole cell: the number shrinks with it, never cut.
    layout.numberPixelSize = std::max(1.0, std::min(layout.numberPixelSize, std::floor(layout.cellHeight / 1.3)));
    return layout;
}

} // namespace painel
