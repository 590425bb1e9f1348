#include "platform/FloatingPoint.h"

namespace platform {

namespace {
constexpr int kTrapped = FE_DIVBYZERO | FE_OVERFLOW;
}

void UnmaskFloatingPointExceptions()
{
    // Flags raised earlier (by library start-up code) must not fire later on their own.
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTrapped);
}

void MaskFloatingPointExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

FloatingPointMask::FloatingPointMask() : enabled_(fegetexcept())
{
    if (enabled_)
        fedisableexcept(FE_ALL_EXCEPT);
}

FloatingPointMask::~FloatingPointMask()
{
    if (enabled_) {
        // What the library left in the sticky flags is its own business, not an error of ours.
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(enabled_);
    }
}

}  // namespace platform
