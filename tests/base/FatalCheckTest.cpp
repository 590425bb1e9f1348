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
