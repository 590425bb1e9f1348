/*
 * Keeps one sector's cells as drawn, paints them into the shared wheel picture and works off a
 * queue of timed removals of ring 0. Bind comes first, as it creates the cell records; LoadCell
 * then fetches their values from the kind. StartRemoval only queues; Destroy advances the front
 * entry frame by frame and has InsertCell shift the cells. While the queue is not empty, Refresh,
 * RedrawFirst and OnKick do nothing.
 */
#include "puzzle/wheel/Sector.h"

#include <cmath>

#include "draw/RegionBlits.h"

#include "base/GameClock.h"
#include "puzzle/wheel/CellOwner.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/SoundScript.h"

double SectorRemovalSpeed = 0.7;
int LeadSector = -1;

namespace {

// "alert_blink" plays at most this often across all sectors.
double AlertSoundTime = 0.0;

}  // namespace

bool BlinkPhase()
{
    return std::fmod(GameTime(), 0.9) / 0.9 > 0.5;
}

Sector::Sector(CellOwner* kind) : kind(kind)
{
    SectorRemovalSpeed = 0.7;
    LeadSector = -1;
}

Sector::~Sector() = default;

void Sector::RedrawCells()
{
    for (int ring = 0; ring < cells.count; ++ring)
        RedrawCell(ring);
}

void Sector::RedrawCell(int ring)
{
    const SpanRegion* region = wheel ? wheel->CellRegion(index, ring) : nullptr;
    if (!region || ring >= cells.count)
        return;
    const int state = cells[ring]->state;
    if (state < wheel->pictures.count && wheel->pictures[state]->HasPixels())
        CopyRegion(&wheel->picture, 0, 0, wheel->pictures[state], *region);
    if (ring == 0 && alert && BlinkPhase() && wheel->picture.surface) {
        BrightenRegion(wheel->picture.surface, 1.5f, *region);
        // The gap of 0.54 s outlasts the 0.45 s bright half, so the sound comes at most once per
        // blink however many sectors are alerted.
        if (GameTime() > AlertSoundTime) {
            PlayNamedSound("alert_blink", kScriptPan);
            AlertSoundTime = GameTime() + 0.9 * 0.6;
        }
    }
}

void Sector::Draw(const SectorRemoval& removal)
{
    if (removal.stage == 1)
        RedrawCell(0);
}

void Sector::Bind(int newIndex, Wheel* owner)
{
    index = newIndex;
    wheel = owner;
    startAngle = wheel->angles[newIndex];
    endAngle = wheel->angles[newIndex + 1];
    cells.Clear();
    for (int ring = 0; ring < wheel->ringCount; ++ring)
        cells.Add(new SectorCell);
}

void Sector::LoadCell(int ring)
{
    if (ring < 0 || ring >= cells.count)
        return;
    SectorCell* cell = cells[ring];
    const BallValue* value = kind->Cell(index, ring);
    if (!value) {
        cell->value = kNoBallValue;
        cell->state = kCellEmpty;
        return;
    }
    cell->value = *value;
    cell->state = ring == 0 && targetMark ? kCellTarget : kCellNormal;
}

void Sector::Destroy()
{
    if (removals.count > 0) {
        SectorRemoval* removal = removals[0];
        const double t = (GameTime() - removal->startTime) / SectorRemovalSpeed;
        // Stage 2 lasts until this step, and the shift follows one call later. At a speed of 0.7,
        // a removal started at 10.0 leaves the queue in the first frame from 10.7 on.
        if (removal->stage == 2) {
            wheel->busy = true;
            removal->stage = 1;
        } else if (removal->stage == 1) {
            if (LeadSector == index)
                PlayNamedSound("wheel_destroy", kScriptPan);
            InsertCell(removal->targetRing);
            removal->stage = 0;
        }
        if (cells.count > 0) {
            // RedrawCell paints whatever state the record holds, so the state saved at queueing is
            // lent to ring 0 for the draw and then put back.
            const int state = cells[0]->state;
            cells[0]->state = removal->removedState;
            Draw(*removal);
            cells[0]->state = state;
        }
        // A long frame can use up the time before the shift; testing the stage keeps the removal
        // queued until InsertCell has run.
        if (t >= 1.0 && removal->stage == 0) {
            removals.RemoveAt(0);
            delete removal;
            if (removals.count > 0) {
                kind->OnRemovalStart(index);
                // Time spent waiting in the queue does not count towards the next removal.
                removals[0]->startTime = GameTime();
            }
        }
        return;
    }
    // flashing carries over one frame: after highlight and alert go off it forces a last redraw,
    // which wipes the brightening.
    if (GameTime() - kickTime < 0.1 || flashing || highlight || alert) {
        flashing = false;
        RedrawCell(0);
        flashing = highlight || alert;
    }
}

void Sector::InsertCell(int ring)
{
    if (cells.count == 0)
        return;
    if (ring > cells.count - 1)
        ring = cells.count - 1;
    if (ring < 0)
        ring = 0;
    SectorCell* first = cells[0];
    // The records rotate: A B C D with ring 2 becomes B C A D, and LoadCell then refills A's
    // record for ring 2.
    for (int r = 0; r < ring; ++r)
        cells.data[r] = cells.data[r + 1];
    cells.data[ring] = first;
    // The cell arriving from ring 1 was loaded without the mark, which LoadCell gives to ring 0
    // only.
    if (targetMark && cells[0]->state == kCellNormal)
        cells[0]->state = kCellTarget;
    LoadCell(ring);
    RedrawCells();
}

void Sector::StartRemoval(int targetRing)
{
    SectorRemoval* removal = new SectorRemoval;
    removal->targetRing = targetRing;
    removal->startTime = GameTime();
    removal->removedValue = cells.count > 0 ? cells[0]->value : kNoBallValue;
    removal->removedState = cells.count > 0 ? cells[0]->state : kCellEmpty;
    removal->stage = 2;
    removals.Add(removal);
    if (removals.count == 1)
        kind->OnRemovalStart(index);
}

void Sector::Refresh(int ring)
{
    if (IsBusy())
        return;
    LoadCell(ring);
    RedrawCell(ring);
}

void Sector::RedrawFirst()
{
    if (!IsBusy())
        RedrawCell(0);
}

void Sector::SetHighlight(bool on, bool withSound)
{
    if (on && !highlight)
        PlayNamedSound("blink", kScriptPan);
    else if (!on && highlight && withSound)
        PlayNamedSound("blink_stop", kScriptPan);
    highlight = on;
}

BallValue Sector::CellValue(int ring) const
{
    return ring >= 0 && ring < cells.count ? cells[ring]->value : kNoBallValue;
}

int Sector::CellState(int ring) const
{
    return ring >= 0 && ring < cells.count ? cells[ring]->state : kCellEmpty;
}

void Sector::OnKick()
{
    if (IsBusy())
        return;
    LoadCell(0);
    RedrawCell(0);
    if (GameTime() - kickTime >= 0.1)
        kickTime = GameTime();
}
