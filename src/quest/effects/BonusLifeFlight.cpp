/*
 * Carries a bonus life's heart from its box to the heart row and adds the life on arrival. The
 * constructor fixes the target from the row as it stands then and starts the flight sound. Update
 * draws each frame, and after the duration has passed it keeps the heart at the target until its
 * animation reaches a frame the row can continue. The position is worked out from the time since
 * the start, so it does not depend on the frame rate.
 */
#include "quest/effects/BonusLifeFlight.h"

#include <cmath>

#include "base/CatmullRom.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "image/Sprite.h"
#include "quest/DrawList.h"
#include "quest/QuestHost.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"
#include "ui/DigitCounter.h"

namespace {

constexpr int kRise = 50;
constexpr double kHeartPhaseStep = 0.05;

}  // namespace

BonusLifeFlight::BonusLifeFlight(int x, int y, uint8_t layer, SpriteAnimation* animation, double phaseOffset,
                                 double duration)
    : startX(x), startY(y), animation(animation), phaseOffset(phaseOffset), startTime(GameTime()),
      duration(duration), layer(layer)
{
    if (const IconRow* row = CurrentQuestScreen->HeartRow()) {
        int w = 0;
        int h = 0;
        row->sprite.FrameSize(&w, &h);
        // The target is the first free place: 3 hearts of width 20 in a row at left 184 give x =
        // 244.
        const int shown = row->count < row->max ? row->count : row->max;
        targetX = w * shown + row->rect.left;
        targetY = row->rect.top;
    }
    SoundChannel::Play(CurrentQuestScreen->BonusLifeSound(), false);
}

BonusLifeFlight::~BonusLifeFlight()
{
    delete animation;
}

int BonusLifeFlight::LandingFrame(int frameIndex)
{
    // The double modulo brings negative indexes into range, so -1 becomes 23 and gives 17. Entries
    // 8 to 18 have no landing phase.
    static const int kTable[24] = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 21, 20, 19, 18, 17};
    return kTable[((frameIndex % 24) + 24) % 24];
}

void BonusLifeFlight::Draw()
{
    const double t = GameTime() - startTime;
    double s = t / duration;
    if (s > 1)
        s = 1;
    const float y0 = static_cast<float>(startY);
    const float x0 = static_cast<float>(startX);
    int x;
    int y;
    // The first third climbs kRise pixels straight up, the rest curves to the target. With a
    // duration of 3 s, 0.5 s is halfway up and 2 s is halfway along the curve.
    if (s < 1.0 / 3.0) {
        x = startX;
        y = static_cast<int>(std::lround(CatmullRom(static_cast<float>(3 * s), y0, y0, y0 - kRise,
                                                    static_cast<float>(targetY))));
    } else {
        const float u = static_cast<float>((s - 1.0 / 3.0) * 1.5);
        x = static_cast<int>(std::lround(CatmullRom(u, x0, x0, static_cast<float>(targetX), static_cast<float>(targetX))));
        y = static_cast<int>(std::lround(CatmullRom(u, y0, y0 - kRise, static_cast<float>(targetY), static_cast<float>(targetY))));
    }
    if (s >= 1 && soundPending) {
        soundPending = false;
        PlayNamedSound("bonus_life_locate", PanFromX(x));
    }
    CurrentQuestScreen->AddDrawEntry(animation->FrameAt(t + phaseOffset, true), x, y, layer, kOrderAnimation);
    SoundChannel* channel = CurrentQuestScreen->BonusLifeSound();
    if (SoundChannel::IsPlaying(channel))
        SoundChannel::SetPan(channel, PanFromX(x));
}

bool BonusLifeFlight::Update()
{
    Draw();
    const double t = GameTime() - startTime;
    if (t < duration)
        return true;
    const int landing = LandingFrame(animation->FrameIndexAt(t + phaseOffset, true));
    if (landing < 0)
        return true;
    IconRow* row = CurrentQuestScreen->HeartRow();
    // The row is checked again because it may have filled during the flight; then the heart
    // vanishes without adding a life. The phase goes into the free place first, while count still
    // points at it: landing 20 stores 1.0.
    if (row && row->count < row->max) {
        if (static_cast<size_t>(row->count) < row->phases.size())
            row->phases[static_cast<size_t>(row->count)] = landing * kHeartPhaseStep;
        AddLives(1);
    }
    return false;
}
