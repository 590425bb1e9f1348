/*
 * Checks that division by zero and overflow can be made to trap, and that a mask scope suspends
 * the traps and then restores them.
 */
#include <gtest/gtest.h>

#include <fenv.h>

#include <thread>

#include "platform/FloatingPoint.h"

TEST(FloatingPoint, MaskScopeRestoresTheTrapsAndThreadsStartMasked)
{
    platform::UnmaskFloatingPointExceptions();
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO | FE_OVERFLOW);
    int inThread = -1;
    {
        platform::FloatingPointMask mask;
        EXPECT_EQ(fegetexcept(), 0);
        volatile double zero = 0.0;
        volatile double quotient = 1.0 / zero;  // masked: no trap inside the scope
        EXPECT_TRUE(quotient > 1e300);
        // A new thread inherits the floating-point environment of its creator, here the masked
        // one.
        std::thread([&] { inThread = fegetexcept(); }).join();
    }
    EXPECT_EQ(inThread, 0);
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO | FE_OVERFLOW);
    platform::MaskFloatingPointExceptions();
    EXPECT_EQ(fegetexcept(), 0);
}

TEST(FloatingPointDeathTest, UnmaskedDivisionByZeroStopsTheProgram)
{
    // The division runs in a child process, so the trap ends that one and not the test run.
    EXPECT_DEATH(
        {
            platform::UnmaskFloatingPointExceptions();
            volatile double zero = 0.0;
            volatile double quotient = 1.0 / zero;
            (void)quotient;
        },
        "");
}
