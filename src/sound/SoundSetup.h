#pragma once

#include "sound/SoundResult.h"

// Opens the sound output (start-up, unless the switch "n" is given) and, once an output layout
// is accepted, the music stream's buffer. A failure (no device, or one that takes no layout)
// leaves SoundDevice null and the game silent; start-up does not test the result. The output
// needs no window: it is not tied to one.
SoundResult InitDirectSound();

// Sound off: the music thread stopped, the music buffer, every effect buffer and the output
// released (shut-down; safe to call when sound never started).
void ShutdownSound();
