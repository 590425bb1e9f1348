#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs a test inside the demo data folder the build made, and goes back to the folder it left
// when it is destroyed (so a fixture member leaves after the fixture's TearDown).
class DataFolder {
public:
    DataFolder() = default;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    // Enters <build>/data; fails with the reason when the demo_data target has not been built.
    testing::AssertionResult Enter();

private:
    std::string previous_;
};
