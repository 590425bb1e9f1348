#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/DynArray.h"
#include "image/Image.h"
#include "image/SpanRegion.h"

class PuzzleKind;
class Sector;

// A point of the wheel picture (or of the screen) in whole pixels.
struct WheelPoint {
    int32_t x;
    int32_t y;
};

// The anchor of a cell corner that the layout does not give.
constexpr int32_t kNoAnchor = -10000;

// The side of the wheel picture every layout is built for, and the radius inside which the
// balls roll; the rings lie outside it.
constexpr int kWheelSize = 512;
constexpr int kBallDiscRadius = 128;

// The geometry of the puzzle's wheel: sectors (angular slices) and rings (radial bands), the
// region of every cell (one sector of one ring), the corner points of the cells, the pictures
// the layout names and the wheel picture that the screen turns and draws.
//
// Coordinates are those of the wheel picture, a square of side size whose centre is the wheel
// centre. Angles are radians counter-clockwise on screen from +x: a point at angle a and radius
// r lies at (cx + r cos(-a), cy + r sin(-a)), y down. Sector i spans [angle[i], angle[i + 1]),
// ring j spans [radius[j], radius[j + 1]).
//
// The puzzle kind creates the wheel (which becomes CurrentWheel), loads its layout and creates
// its sectors; the wheel deletes the sectors when it goes.
class Wheel {
public:
    Wheel();
    virtual ~Wheel();
    Wheel(const Wheel&) = delete;
    Wheel& operator=(const Wheel&) = delete;

    // Loads a ".ttl" layout: its pictures (loaded from the current image folder with prefix
    // before each name), its counts, radii and angles, and its corner points; then builds the
    // cells. radiiWanted limits the radii in play (1 .. the file's count; anything else plays
    // all). False when the file cannot be read; a file that is not a well-formed layout is the
    // fatal check "Corrupt dat file %s"; a missing picture "Cannot load bitmap - %s".
    bool LoadTtl(const char* path, int radiiWanted, const char* prefix);

    // Makes the cells of sectors x rings from the radii and angles already set, and the
    // size x size wheel picture. The radii must hold rings + 1 entries and the angles
    // sectors + 1.
    void Build(int sectors, int rings, int size);

    // The sector under a point of the wheel picture when the wheel is turned by wheelAngle.
    int SectorAt(double px, double py, double wheelAngle) const;
    int SectorAtPoint(int x, int y) const { return SectorAt(x, y, 0.0); }
    // The ring under a point, or -1 beyond the last boundary tested. A point inside radius[0]
    // counts as ring 0. A point just beyond the rings in play may answer ringCount when the
    // layout holds a further boundary.
    int RingAt(int x, int y) const;
    // The point at radius and angle from the centre, each coordinate rounded to the nearest.
    WheelPoint PolarToPoint(double radius, double angle) const;

    // Takes the picture over; a picture with pixels keeps only its colour key (the alpha plane
    // is dropped).
    void AddPicture(Image* picture);
    // Draws picture 0, the base picture, into the wheel picture.
    void PaintBase();
    // Every sector composes its cells into the wheel picture.
    void RedrawSectors();
    // Once per frame: clears busy, then lets every sector take its step (a sector that starts a
    // cell removal sets busy).
    void Frame();

    // The region of one cell, or null outside the wheel.
    const SpanRegion* CellRegion(int sector, int ring) const;
    // Corner k (1 to 4) of a cell; kNoAnchor in both coordinates when the layout gives none.
    WheelPoint CellAnchor(int sector, int ring, int corner) const;

    int sectorCount = 0;
    int ringCount = 0;
    std::vector<double> radii;  // ring boundaries of the layout, ascending
    std::vector<float> angles;  // sectorCount + 1 entries; the last is angle[0] + 2 pi
    int centreX = 0;
    int centreY = 0;
    PuzzleKind* kind = nullptr;
    DynArray<Image> pictures{8, true};     // picture 0 is the base picture
    DynArray<Sector> sectors{50, false};   // deleted by the destructor
    int size = 0;
    std::vector<WheelPoint> anchors;        // sector x ringCount x 4 + ring x 4 + corner - 1
    std::vector<std::unique_ptr<SpanRegion>> cellRegions;  // sector x ringCount + ring
    std::unique_ptr<SpanRegion> templateRegion;  // ring 0 of sector 0, inset
    bool busy = false;
    Image picture;  // size x size, turned and drawn by the screen
};

// The wheel of the running puzzle, or null.
extern Wheel* CurrentWheel;
