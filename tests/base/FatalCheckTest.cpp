/*
 * Checks that FatalCheck returns when its condition holds, and otherwise formats its message and
 * ends the process with kFatalExitCode. The exits run in gtest's death-test child processes, so a
 * handler set inside one does not reach the parent. The handler is global state, so the test that
 * sets one in its own process clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FatalCheck.h"

TEST(FatalCheckDeathTest, ShowsTheMessageUnderTheAppNameAndExitsWithFailure)
{
    EXPECT_EXIT(FatalCheck(0, "cannot open %s", "config.dat"), testing::ExitedWithCode(kFatalExitCode),
                "\\[Skelvor\\] cannot open config.dat");
}

TEST(FatalCheckDeathTest, LongMessagesAreCutNotOverrun)
{
    const std::string path(2000, 'x');
    EXPECT_EXIT(FatalCheck(0, "cannot open %s", path.c_str()), testing::ExitedWithCode(kFatalExitCode),
                "cannot open x+");
}

TEST(FatalCheck, TrueConditionReturns)
{
    FatalCheck(1, "never shown");
    SUCCEED();
}

namespace {

struct Rejected {
    std::string message;
};

void ThrowRejected(const char* message)
{
    throw Rejected{message};
}

void ReturnAtOnce(const char*) {}

}  // namespace

TEST(FatalCheck, AHandlerGetsTheMessageAndUnwindsInsteadOfExiting)
{
    SetFatalHandler(ThrowRejected);
    std::string caught;
    try {
        // The handler throws, so control leaves FatalCheck through the catch below and the test
        // process lives on.
        FatalCheck(0, "Corrupt dat file %s", "a.dat");
    } catch (const Rejected& rejected) {
        caught = rejected.message;
    }
    SetFatalHandler(nullptr);
    EXPECT_EQ(caught, "Corrupt dat file a.dat");
}

TEST(FatalCheckDeathTest, AHandlerThatReturnsStillEndsTheProgram)
{
    EXPECT_EXIT(
        {
            SetFatalHandler(ReturnAtOnce);
            FatalCheck(0, "cannot open %s", "config.dat");
        },
        testing::ExitedWithCode(kFatalExitCode), "cannot open config.dat");
}
