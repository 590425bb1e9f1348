#pragma once

// What every menu board's picture shares. The game places each board at x 157, so a board 486
// pixels wide stands in the middle of the 800-pixel screen, and the buttons at fixed points on it:
// ok at (31, 461) and cancel at (397, 464) on most boards. The board's art puts a seat under each
// button exactly where the game draws it, and the buttons' own pictures place their faces so
// that ok and cancel line up although the game sets cancel 3 pixels lower.

#include "Canvas.h"

constexpr int kBoardWidth = 486;
constexpr int kBoardHeight = 530;

// ok and cancel: 58 x 44, the face 35 pixels high; ok's face starts 3 pixels lower in its
// picture, so on a board both faces span the rows 467 .. 502.
constexpr int kSmallButtonWidth = 58;
constexpr int kSmallButtonHeight = 44;
constexpr int kOkFaceTop = 6;
constexpr int kCancelFaceTop = 3;
constexpr int kButtonFaceHeight = 35;

// The board's plate: a dark blue rounded panel with a gold rim, filling the canvas.
void DrawBoardFrame(cairo_t* cr, int width, int height);
// A recess under a widget at (x, y) of size w x h: a dark hollow with a lit lower edge.
void DrawSeat(cairo_t* cr, double x, double y, double w, double h);
// The seats of ok at (okX, okY) and cancel at (cancelX, cancelY), fitted to their faces.
void DrawOkCancelSeats(cairo_t* cr, int okX, int okY, int cancelX, int cancelY);

// The looks of a button.
enum class ButtonLook { Up, Select, Down };

// The pairs of choices (full screen or window, beginner or master) stand at x 0 and at x 241 or
// 242 of their board; their faces are mirrored about the board's middle and keep clear of its
// gold rim: the left one spans 16 .. 232 of the board, the right one 254 .. 470.
constexpr double kLeftChoiceFace[2] = {16, 232};
constexpr double kRightChoiceFace[2] = {254, 470};
// A choice's picture reaches this far right of its face, so the face's frame is never cut off.
constexpr double kChoiceMargin = 4;

// One choice: a wide plaque whose face spans faceLeft .. faceRight of the canvas; pressed it
// sinks by 2 pixels and lights up.
void DrawChoicePlaque(cairo_t* cr, double faceLeft, double faceRight, double height, ButtonLook look);
