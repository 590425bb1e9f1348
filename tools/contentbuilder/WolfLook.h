#pragma once

// The wolf's look, shared by the wolf beside the wheel and the wolf on the quest map: its
// colours, and the shapes both are drawn with.

#include "Canvas.h"

#include <cstdint>

const uint32_t kWolfFur = 0x8C919C;
const uint32_t kWolfFurDark = 0x4E535E;
const uint32_t kWolfFurLight = 0xD9DAE0;
const uint32_t kWolfOutline = 0x24262C;
const uint32_t kWolfEye = 0xF2C238;
const uint32_t kWolfInnerEar = 0xD89AA0;
const uint32_t kWolfMouth = 0x6A1C20;
const uint32_t kWolfTongue = 0xE06A78;

// Fills the current path with rgb and strokes it in the outline colour.
void FillAndOutline(cairo_t* cr, uint32_t rgb, double width = 2.0);
// A new path: the ellipse around (x, y), turned by angle.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0);
// Fills the current path with the fur's radial shading, light at (lx, ly) out to radius r
// around (cx, cy), and strokes it in the outline colour.
void FillShadedFur(cairo_t* cr, double lx, double ly, double lightRadius, double cx, double cy, double r, double width);
