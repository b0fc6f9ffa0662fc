#pragma once

#include <cstdint>

namespace painel {

// Where the board's two columns and their numbers go on a screen of a given size: side by side on
// a wide screen, one over the other on an upright one. Numbers are sized from the screen's
// shorter side, so they read from the counter on both.
struct PainelLayout {
    bool portrait = false;
    double margin = 0;
    // The column title's band, and the strip kept free at the bottom for the not-up-to-date note.
    double headerHeight = 0;
    double titlePixelSize = 0;
    double footerHeight = 0;
    double notePixelSize = 0;
    // One column's area for numbers, under its title.
    double columnWidth = 0;
    double columnHeight = 0;
    // One number's cell, and the number's font size in it.
    double cellWidth = 0;
    double cellHeight = 0;
    double numberPixelSize = 0;
    int columns = 1;
    int rows = 1;

    [[nodiscard]] int capacity() const { return columns * rows; }
};

// The number's font size is this share of the shorter side: its digits then stand over 8 % of a
// 1920x1080 screen's height.
inline constexpr double kNumeroShare = 0.12;

[[nodiscard]] PainelLayout painelLayoutFor(double width, double height);

} // namespace painel
