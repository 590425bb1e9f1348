#pragma once

// The drawn side of one wheel sector. Each puzzle kind has its own subclass, created by the
// kind and deleted by the wheel.
class Sector {
public:
    virtual ~Sector() = default;
    // Composes every ring's cell into the wheel picture.
    virtual void RedrawCells() = 0;
    // The per-frame step; a sector that begins a cell removal sets the wheel's busy flag.
    virtual void Destroy() = 0;
};
