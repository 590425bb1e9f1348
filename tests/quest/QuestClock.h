#pragma once

#include <cstdint>

#include "base/GameClock.h"
#include "platform/Clock.h"

// The game clock under a test's hand: frames of 20 ms from a fresh start.
class QuestClock {
public:
    QuestClock()
    {
        platform::SetMillisecondSource(Read);
        Now() = 1000;
        ResetClock();
        UpdateClock();
    }
    ~QuestClock()
    {
        platform::SetMillisecondSource(nullptr);
        ResetClock();
    }
    QuestClock(const QuestClock&) = delete;
    QuestClock& operator=(const QuestClock&) = delete;

    // One frame's step of the clock.
    void Frame()
    {
        Now() += 20;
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

private:
    static uint32_t& Now()
    {
        static uint32_t now = 0;
        return now;
    }
    static uint32_t Read() { return Now(); }
};
