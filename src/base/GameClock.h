#pragma once

// The game clock every animation reads. It advances once per pumped frame from the millisecond
// clock (platform::Milliseconds, whose source the headless backend and tests replace), so it
// stands still while the application is inactive.
//
// Each update takes the step since the previous one (0 on the first, at most 0.1 s, a wrap of
// the 32-bit millisecond counter counted right); FrameTime is the mean of the positive steps
// among the last five (0.05 s when there is none) and GameTime grows by FrameTime.

// Called once per frame by PumpMessages, and by nothing else.
void UpdateClock();
// Seconds of game time since the first update.
double GameTime();
// The smoothed length of the last frame in seconds.
double FrameTime();
// Back to the state before the first update.
void ResetClock();
