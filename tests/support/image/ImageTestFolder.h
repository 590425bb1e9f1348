#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"

// Each test gets a picture folder of its own (tests run side by side as separate processes),
// made the image folder for its run; the display starts as 5-6-5 and is put back afterwards.
class ImageTestFolder : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = "img" + std::to_string(::getpid());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        SetImageFolder((folder_ + "\\").c_str());
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    }
    void TearDown() override
    {
        SetImageFolder("bmp\\");
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        std::filesystem::remove_all(folder_);
    }
    // The system path of a file in the folder, for the writers.
    std::string PathOf(const std::string& file) const { return folder_ + "/" + file; }
    // The game path of the same file, for the loaders.
    std::string GamePath(const std::string& file) const { return folder_ + "\\" + file; }

    std::string folder_;
};
