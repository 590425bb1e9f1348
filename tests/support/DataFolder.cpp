/*
 * Switches the process's working folder for a test and restores it through previous_, which stays
 * empty until a switch has succeeded.
 */
#include "support/DataFolder.h"

#include <unistd.h>

#include <cstdlib>

DataFolder::~DataFolder()
{
    if (!previous_.empty()) {
        EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
}

testing::AssertionResult DataFolder::Enter()
{
    char* here = getcwd(nullptr, 0);
    if (!here)
        return testing::AssertionFailure() << "no working folder";
    const std::string previous = here;
    std::free(here);
    if (chdir(QUELLORA_BINARY_DIR "/data") != 0)
        return testing::AssertionFailure() << "no data folder: build the demo_data target";
    // Stored last, so after a failed Enter the destructor changes nothing.
    previous_ = previous;
    return testing::AssertionSuccess();
}
