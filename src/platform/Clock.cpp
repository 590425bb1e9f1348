/*
 * Serves the millisecond clock through one replaceable function pointer, which starts at the
 * steady clock and goes back to it when given null.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {

uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t (*Source)() = SteadyMilliseconds;

}  // namespace

uint32_t Milliseconds()
{
    return Source();
}

void SetMillisecondSource(uint32_t (*source)())
{
    Source = source ? source : SteadyMilliseconds;
}

}  // namespace platform
