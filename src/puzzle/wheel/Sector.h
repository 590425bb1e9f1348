#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "puzzle/wheel/BallValue.h"

class CellOwner;
class Wheel;

// Cell states: the wheel's state picture behind a cell.
constexpr int kCellNormal = 0;
constexpr int kCellEmpty = 1;
constexpr int kCellTarget = 3;

// One ring of a sector as drawn.
struct SectorCell {
    BallValue value = kNoBallValue;
    int32_t state = kCellEmpty;
};

// A queued or running removal of the sector's ring-0 cell.
struct SectorRemoval {
    int32_t targetRing;
    double startTime;
    BallValue removedValue;
    int32_t removedState;
    int32_t stage;  // 2 just queued, 1 first frame worked, 0 running
};

// Highlighted cells show their highlight pictures in the second half of every 0.9 s.
bool BlinkPhase();

// Seconds per removed cell: 0.7 in play, 1.0 while a won wheel is cleared.
extern double SectorRemovalSpeed;
// The sector whose removals play "wheel_destroy" while a won wheel is cleared; -1 none.
extern int LeadSector;

// The on-screen side of one wheel sector: a copy of the kind's cells as drawn, the target
// mark, the task highlight and the hint alert, the kick reaction and the timed removal of
// cells, during which the sector is busy. The values belong to the kind; a sector reloads a
// ring from it when told.
class Sector {
public:
    explicit Sector(CellOwner* kind);
    virtual ~Sector();
    Sector(const Sector&) = delete;
    Sector& operator=(const Sector&) = delete;

    // Every ring's picture, then the blink of ring 0.
    virtual void RedrawCells();
    virtual void RedrawCell(int ring);
    // One frame of a removal.
    virtual void Draw(const SectorRemoval& removal);
    // Takes its index in the wheel, its angles and one cell record per ring of the wheel.
    virtual void Bind(int index, Wheel* owner);
    virtual void LoadCell(int ring);
    // The per-frame step: removals, the kick flash, the blinking of highlight and alert.
    // In the frame in which a removal starts it sets the wheel's busy flag (the puzzle pauses).
    virtual void Destroy();
    // The shift after a removal: rings 1..ring move one outward, ring is loaded afresh.
    virtual void InsertCell(int ring);

    // Queues a removal of the ring-0 cell; the inner cells then move out to targetRing.
    void StartRemoval(int targetRing);
    bool IsBusy() const { return removals.count > 0; }
    void Refresh(int ring);
    void RedrawFirst();
    void SetHighlight(bool on, bool withSound);
    bool IsHighlighted() const { return highlight; }
    void SetTargetMark(bool on) { targetMark = on; }
    bool IsTargetMarked() const { return targetMark; }
    void SetAlert(bool on) { alert = on; }
    BallValue CellValue(int ring) const;
    int CellState(int ring) const;
    // The kick reaction: ring 0 reloaded and flashed.
    void OnKick();

    int Index() const { return index; }
    int Rings() const { return cells.count; }

protected:
    // The owner of the values, the puzzle kind.
    CellOwner* kind;
    // The wheel the sector was bound into, whose picture it paints.
    Wheel* wheel = nullptr;
    int32_t index = 0;
    bool targetMark = false;
    bool highlight = false;
    DynArray<SectorCell> cells{5, true};
    DynArray<SectorRemoval> removals{5, true};
    double kickTime = -1000.0;
    bool flashing = false;
    double startAngle = 0.0;
    double endAngle = 0.0;
    bool alert = false;
};
