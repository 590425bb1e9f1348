#pragma once

#include <cstdint>

#include "base/GameClock.h"
#include "support/FakeClock.h"

// The game clock under a test's hand: frames of 20 ms from a fresh start.
class QuestClock {
public:
    QuestClock()
    {
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
    }
    ~QuestClock()
    {
        UseRealClock();
        ResetClock();
    }
    QuestClock(const QuestClock&) = delete;
    QuestClock& operator=(const QuestClock&) = delete;

    // One frame's step of the clock.
    void Frame()
    {
        FakeMilliseconds += 20;
        UpdateClock();
    }
    // Frames until the game time has grown by seconds, calling each(frame) after every one.
    template <typename Each>
    void Run(double seconds, Each each)
    {
        const double end = GameTime() + seconds;
        while (GameTime() < end) {
            Frame();
            each();
        }
    }
};
