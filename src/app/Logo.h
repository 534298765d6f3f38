// The program's logo picture, drawn in code so the splash window and the about box share it.
#pragma once

#include <QImage>

namespace quill {

inline constexpr int logoWidth = 135;
inline constexpr int logoHeight = 50;

// A logoWidth × logoHeight picture on black: a quill over a note and the product name.
QImage logoImage();

} // namespace quill
