/*
 * Plays the ending's hare as four phases, each timed from its own start. When a phase is over,
 * Update falls through to the next one within the same call. The two hopping phases move the hare
 * by a fixed share of the distance per frame change, and the two between them play once in place.
 * A phase whose animation is missing is passed over, but its calls to the room are still made.
 */
#include "quest/effects/EndingHare.h"

#include <cmath>

#include "base/GameClock.h"
#include "quest/QuestHost.h"
#include "quest/room/QuestRoom.h"

namespace {

// Where the hare's frame hangs from the item's point.
constexpr int kOffsetX = 51;
constexpr int kOffsetY = 156;

}  // namespace

EndingHare::EndingHare(int x, int y, uint8_t layer)
    : phaseStart(GameTime()), x0(x - kOffsetX), y0(y - kOffsetY), layer(layer)
{
    sprite.Load("theend\\hare", true);
    moveTo = sprite.GetAnimation("move_to");
    moveFrom = sprite.GetAnimation("move_from");
    set = sprite.GetAnimation("set");
    rotate = sprite.GetAnimation("rotate");
}

EndingHare::~EndingHare()
{
    delete moveTo;
    delete moveFrom;
    delete set;
    delete rotate;
}

int EndingHare::FrameStepsIn(const SpriteAnimation* animation, double t)
{
    if (!animation || animation->pairs.count == 0 || animation->total <= 0)
        return 0;
    int n = 0;
    // With frames of 0.1 s at speed 1, t = 0.25 gives 2 changes; a time exactly on a boundary does
    // not count yet.
    for (int i = 0; t > 0; i = (i + 1) % animation->pairs.count) {
        t -= animation->pairs[i]->duration / animation->speed;
        if (t > 0)
            ++n;
    }
    return n;
}

// Also clears the caller's t, so that the next phase, tested in the same call, begins at its first
// frame.
void EndingHare::NextPhase(double* t)
{
    ++phase;
    phaseStart = GameTime();
    *t = 0.0;
}

void EndingHare::Queue(Image* frame, int x)
{
    CurrentQuestScreen->AddDrawEntry(frame, x, y0, layer, 0);
}

bool EndingHare::Update()
{
    double t = GameTime() - phaseStart;
    QuestRoom* room = CurrentQuestScreen->CurrentRoom();
    if (phase == 0) {
        const int c = moveTo ? moveTo->pairs.count : 0;
        const int n = FrameStepsIn(moveTo, t);
        if (c > 0 && n / c < loopsIn) {
            // The bracket runs from -loopsIn * c up to -1, so the hare comes from the right: with
            // 10 frames it starts at x0 + 300 and moves 15 pixels per change.
            const int x = static_cast<int>(std::lround(x0 - (distanceIn / c) * (n - loopsIn * c)));
            Queue(moveTo->pairs[n % c]->frame, x);
            return true;
        }
        NextPhase(&t);
    }
    if (phase == 1) {
        if (set && t <= set->total) {
            Queue(set->FrameAt(t, false), x0);
            const float last = set->pairs.count > 0 ? set->pairs[set->pairs.count - 1]->duration : 0.0f;
            // Items are enabled from the last frame on, at each update, and once more after the
            // phase in case no update fell within that frame.
            if (t > set->total - last && room)
                room->EnableItems();
            return true;
        }
        if (room)
            room->EnableItems();
        NextPhase(&t);
    }
    if (phase == 2) {
        if (rotate && t <= rotate->total) {
            Queue(rotate->FrameAt(t, false), x0);
            return true;
        }
        NextPhase(&t);
    }
    if (phase == 3) {
        const int c = moveFrom ? moveFrom->pairs.count : 0;
        const int n = FrameStepsIn(moveFrom, t);
        if (c > 0 && n / c < loopsOut) {
            const int x = static_cast<int>(std::lround(x0 + (distanceOut / c) * n));
            Queue(moveFrom->pairs[n % c]->frame, x);
            return true;
        }
        NextPhase(&t);
        if (room)
            room->Finale();
    }
    return false;
}
