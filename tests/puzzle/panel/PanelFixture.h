#pragma once

// What the panel's, the tube's, the wolf's and the hints' tests share: a 16-bit display of
// 800 x 600, a fake millisecond clock stepped 20 ms a frame, a fixed-width font (every glyph
// 8 x 10, fully covered) and the sounds played, read from the developer's trace.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "draw/BitmapFont.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/ui/HeadlessScreen.h"
#include "ui/ScreenPresenter.h"

namespace panelfix {

class PanelFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        MakeHeadlessScreen(800, 600);
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
        BuildFixedFont();
    }
    void TearDown() override
    {
        if (listening_)
            HeardSounds();
        ResetClock();
        UseRealClock();
        BackImage.FreePixels();
    }

    // One frame of 20 ms.
    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            FakeMilliseconds += 20;
            UpdateClock();
        }
    }

    void BuildFixedFont()
    {
        const uint32_t first = 32, count = 224, width = 8, height = 10;
        std::vector<uint8_t> file;
        auto put = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                file.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put(first);
        put(count);
        put(height);
        for (uint32_t g = 0; g < count; ++g) {
            put(width);
            file.insert(file.end(), width * height, 255);
        }
        ASSERT_TRUE(ParseFont(&font_, file.data(), file.size(), "fixed"));
    }

    void ListenForSounds()
    {
        setenv("QUELLORA_DEBUG", "1", 1);
        testing::internal::CaptureStderr();
        listening_ = true;
    }
    // The sounds played since ListenForSounds, as "name name ...".
    std::string HeardSounds()
    {
        const std::string captured = testing::internal::GetCapturedStderr();
        listening_ = false;
        std::string heard;
        size_t at = 0;
        while ((at = captured.find("sound=", at)) != std::string::npos) {
            const size_t end = captured.find_first_of("\r\n", at);
            if (!heard.empty())
                heard += ' ';
            heard += captured.substr(at + 6, end - at - 6);
            at = end;
        }
        return heard;
    }

    BitmapFont font_;
    bool listening_ = false;
};

}  // namespace panelfix
