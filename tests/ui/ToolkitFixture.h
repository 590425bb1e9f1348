#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/GameClock.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "draw/BitmapFont.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "imagewriters/ImageWriters.h"
#include "platform/Clock.h"
#include "platform/Message.h"
#include "support/FakeClock.h"
#include "support/image/PixelPictures.h"
#include "support/ui/HeadlessScreen.h"
#include "ui/ScreenPresenter.h"

// The toolkit's tests: a picture folder of their own (tests run side by side), a small screen
// held in BackImage, the mouse driven by messages, a game clock that advances 10 ms a frame and
// the interface sounds read back from the debug trace, where the sound script names each play.
namespace toolkit {

// A font of the printable codes, 5 pixels high and fully covered: every glyph 3 pixels wide but
// 'W', which is 6.
inline void MakeFont(BitmapFont* font)
{
    std::vector<uint8_t> file;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(32);
    put(96);
    put(5);
    for (int code = 32; code < 128; ++code) {
        const int width = code == 'W' ? 6 : 3;
        put(static_cast<uint32_t>(width));
        file.insert(file.end(), static_cast<size_t>(width) * 5, 255);
    }
    ASSERT_TRUE(ParseFont(font, file.data(), file.size(), "test"));
}

class ToolkitTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = "ui" + std::to_string(::getpid());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/rus");
        SetImageFolder((folder_ + "\\").c_str());
        SetLanguageFolder("rus\\");
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        savedWidth_ = ScreenWidth;
        savedHeight_ = ScreenHeight;
        savedRect_ = ScreenRect;
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
        OnFocusLost();
        MoveMouse(-1000, -1000);
    }

    void TearDown() override
    {
        StopSounds();
        BackImage.FreePixels();
        ScreenWidth = savedWidth_;
        ScreenHeight = savedHeight_;
        ScreenRect = savedRect_;
        OnFocusLost();
        UseRealClock();
        ResetClock();
        SetImageFolder("bmp\\");
        SetLanguageFolder("rus\\");
        std::filesystem::remove_all(folder_);
    }

    // A screen of width x height in BackImage, black, with the presenter sized to it.
    void MakeScreen(int width, int height)
    {
        MakeHeadlessScreen(width, height);
    }

    // A solid picture (0xRRGGBB) in the picture folder; keyed makes a black border of one pixel
    // that the game keys out.
    void WritePicture(const std::string& name, int width, int height, uint32_t rgb, bool keyed = false)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool border = keyed && (x == 0 || y == 0 || x == width - 1 || y == height - 1);
                uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
                p[0] = border ? 0 : (rgb >> 16) & 0xFF;
                p[1] = border ? 0 : (rgb >> 8) & 0xFF;
                p[2] = border ? 0 : rgb & 0xFF;
            }
        }
        imagewriters::PngOptions options;
        options.hasTransparentColor = keyed;
        std::string path = folder_ + "/" + name + ".png";
        for (char& c : path) {
            if (c == '\\')
                c = '/';
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(imagewriters::WritePngFile(path, width, height, 3, pixels.data(), options));
    }

    // The pixel value of a 0xRRGGBB colour in the display's format, each channel cut to its width.
    static uint32_t PixelOf(uint32_t rgb)
    {
        const platform::PixelFormat format = DisplayPixelFormat();
        int red = (rgb >> 16) & 0xFF;
        int green = (rgb >> 8) & 0xFF;
        int blue = rgb & 0xFF;
        if (format.bitsPerPixel == 16) {
            red >>= 3;
            blue >>= 3;
            green >>= format.Is565() ? 2 : 3;
        }
        return testpix::MakePixel(format, red, green, blue);
    }

    static void MoveMouse(int x, int y) { OnMouseMessage(platform::MsgMouseMove, 0, platform::PackPoint(x, y)); }
    static void LeftDown() { OnMouseMessage(platform::MsgLButtonDown, platform::kMessageLeftButton, 0); }
    static void LeftUp() { OnMouseMessage(platform::MsgLButtonUp, 0, 0); }
    // A new frame as the pump starts it: the one-frame mouse bits go, the clock moves 10 ms.
    static void NextFrame()
    {
        ClearMouseEdges();
        FakeMilliseconds += 10;
        UpdateClock();
    }

    // The interface sounds played from now on, as "name name ...".
    void ListenForSounds()
    {
        StopSounds();
        // The sounds are named in the developer's trace.
        setenv("QUELLORA_DEBUG", "1", 1);
        testing::internal::CaptureStderr();
        listening_ = true;
    }
    std::string HeardSounds()
    {
        StopSounds();
        std::string heard;
        size_t at = 0;
        while ((at = captured_.find("sound=", at)) != std::string::npos) {
            const size_t end = captured_.find_first_of("\r\n", at);
            if (!heard.empty())
                heard += ' ';
            heard += captured_.substr(at + 6, end - at - 6);
            at = end;
        }
        captured_.clear();
        return heard;
    }

    // A parameter tree from paramc's text form, kept for the test's lifetime.
    const ParamBlock* Tree(const std::string& text)
    {
        std::string error;
        trees_.emplace_back();
        EXPECT_TRUE(CompileParamText(text, &trees_.back(), &error)) << error;
        return CheckParamTree(trees_.back().data(), trees_.back().size(), "test");
    }

    std::string folder_;

private:
    void StopSounds()
    {
        if (listening_)
            captured_ += testing::internal::GetCapturedStderr();
        listening_ = false;
    }

    int savedWidth_ = 0;
    int savedHeight_ = 0;
    Rect savedRect_;
    bool listening_ = false;
    std::string captured_;
    std::vector<std::vector<uint8_t>> trees_;
};

}  // namespace toolkit
