#pragma once
// Alignment and colours are the window layer's, so that the system's code hands the same values to
// controls and to report objects.
#if __has_include("ui/Controls.h")
#include "ui/Controls.h"
#else
#include <cstdint>
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
using TColor = int32_t;
enum : TColor { clBlack = 0x000000, clGray = 0x808080, clSilver = 0xC0C0C0, clWhite = 0xFFFFFF, clNone = 0x1FFFFFFF };
#endif
