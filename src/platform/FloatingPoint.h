#pragma once

#include <fenv.h>

namespace platform {

// The game wants a division by zero or an overflow in its own arithmetic to stop it at once
// (the crash handler reports it), so start-up unmasks those two exceptions.
void UnmaskFloatingPointExceptions();

// Masks every floating-point exception; for the entry of a thread the game starts itself.
void MaskFloatingPointExceptions();

// Library code (SDL, the image and music decoders) was never written for trapping arithmetic:
// every call into it runs inside one of these, which masks the exceptions and puts the previous
// setting back afterwards. A thread started inside the scope inherits the masked setting.
class FloatingPointMask {
public:
    FloatingPointMask();
    ~FloatingPointMask();
    FloatingPointMask(const FloatingPointMask&) = delete;
    FloatingPointMask& operator=(const FloatingPointMask&) = delete;

private:
    int enabled_;
};

}  // namespace platform
