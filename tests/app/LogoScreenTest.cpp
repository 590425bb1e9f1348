#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LogoScreen.h"
#include "base/GameClock.h"
#include "display/Brightness.h"
#include "display/DisplayFormat.h"
#include "display/MessagePump.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "ui/InputReceiver.h"

namespace {

// Keys go to the newest receiver, as the game's window procedure hands them on.
intptr_t Procedure(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    if (id == platform::MsgActivateApp)
        AppActive = wParam != 0;
    if (id == platform::MsgKeyDown && CurrentReceiver)
        CurrentReceiver->OnKeyDown(static_cast<int>(wParam));
    if (id == platform::MsgDestroy)
        platform::PostQuitMessage();
    return platform::DefaultWindowProcedure(id, wParam, lParam);
}

// A 64 x 48 screen and a picture "Logo" of one colour in a folder of its own.
struct LogoFixture : ::testing::Test {
    void SetUp() override
    {
        // ctest runs the tests side by side: a folder of the process's own, named short because
        // the image folder holds at most 31 bytes.
        folder = "logo" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> pixels(64 * 48 * 3, 0);
        for (size_t i = 0; i < pixels.size(); i += 3)
            pixels[i + 2] = 0xF8;  // red
        FILE* f = std::fopen((folder / "Logo.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(SavePng(f, 64, 48, pixels.data(), 3));
        std::fclose(f);
        savedFormat = DisplayPixelFormat();
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        savedFolder = GetImageFolder();
        SetImageFolder((folder.string() + "/").c_str());
        BackImage.CreateSurface(64, 48);
        BackImage.surface->Fill(nullptr, 0);
        platform::ResetMessageQueue();
        ResetClock();
    }
    void Open(const char* script)
    {
        platform::UseInputScript(script);
        ASSERT_TRUE(platform::CreateGameWindow("Logo", 101, false, 64, 48, Procedure));
    }
    void TearDown() override
    {
        ReleaseGamma();
        if (platform::GameWindowExists())
            platform::DestroyGameWindow();
        platform::ResetMessageQueue();
        platform::UseInputScript(nullptr);
        platform::SetScreenGammaRamp(platform::GammaRamp::Identity());
        AppActive = false;
        BackImage.FreePixels();
        SetImageFolder(savedFolder.c_str());
        SetDisplayPixelFormat(savedFormat);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string savedFolder;
    platform::PixelFormat savedFormat;
};

}  // namespace

TEST_F(LogoFixture, StaysJustOverTwoSecondsOfGameTime)
{
    Open("10000 quit\n");
    ShowLogo("Logo", false, false);
    EXPECT_GT(GameTime(), 2.0);
    EXPECT_LT(GameTime(), 2.2);
    EXPECT_EQ(CurrentReceiver, nullptr);
    EXPECT_EQ(BackImage.surface->GetPixel(10, 10), 0xF800u);  // the picture was drawn
}

TEST_F(LogoFixture, AKeyEndsItsOwnScreenWhateverLiesBeneath)
{
    InputReceiver beneath;
    Open("5 key SPACE\n10000 quit\n");
    ShowLogo("Logo", false, false);
    EXPECT_LT(GameTime(), 0.5);
    EXPECT_EQ(CurrentReceiver, &beneath);
}

TEST_F(LogoFixture, FadesInFromDarkAndOutAgain)
{
    InitGamma();
    SetBrightness(0.0);
    Open("10000 quit\n");
    ShowLogo("Logo", true, false);
    EXPECT_EQ(GetBrightness(), 0.0);
    platform::GammaRamp ramp;
    platform::GetScreenGammaRamp(&ramp);
    EXPECT_EQ(ramp.red[255], 0);
    // Two seconds of logo plus a fade of 25 frames each way (20 ms frames).
    EXPECT_GT(GameTime(), 2.9);
}

TEST_F(LogoFixture, ClosingTheWindowEndsTheLogo)
{
    Open("3 quit\n");
    ShowLogo("Logo", true, true);
    EXPECT_EQ(CurrentReceiver, nullptr);
}
