#pragma once

class Image;
class Wheel;

// The pentax and sector6 kinds draw each sector's rim picture upright over the turning wheel:
// centred on the rim cell's second anchor point of the wheel, turned with the wheel by angle
// around the wheel centre (cx, cy) of the target. Drawn on the screen, its rectangle is reported
// changed.
void DrawUprightAtAnchor(const Wheel& wheel, Image* target, const Image* picture, int sector, int cx, int cy,
                         double angle);
