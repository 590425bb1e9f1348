#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "quest/QuestClock.h"
#include "quest/files/QuestTestFolder.h"
#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "quest/QuestScreen.h"
#include "support/DataFolder.h"
#include "ui/ScreenPresenter.h"

// The quest's tests on the demo data: the data folder the build made, an 800 x 600 back image,
// the save folder and settings file of the files' tests (so high scores and saves of one test
// never meet another's), and the clock in the test's hand.
class QuestTest : public SaveFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SaveFolderTest::SetUp();
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        ScreenWidth = 800;
        ScreenHeight = 600;
        ScreenRect = Rect{0, 0, 800, 600};
        InitPresenter();
        BackImage.CreateSurface(800, 600);
        ClearScreen();
        ReloadTexts();
    }

    void TearDown() override
    {
        screen.reset();
        BackImage.FreePixels();
        SetImageFolder("bmp\\");
        SaveFolderTest::TearDown();
    }

    // A new quest of the demo map, loaded.
    QuestScreen* NewQuest()
    {
        screen = std::make_unique<QuestScreen>();
        screen->SetSavePause(0);
        screen->SetPlayerName("Tester");
        EXPECT_TRUE(screen->Load("ted\\quest.ted"));
        return screen.get();
    }

    // The same screen deleted and a saved game loaded in its place.
    QuestScreen* LoadSaved(const std::string& path)
    {
        screen.reset();
        screen = std::make_unique<QuestScreen>();
        screen->SetSavePause(0);
        EXPECT_TRUE(screen->Load(path.c_str()));
        return screen.get();
    }

    // A black screen: the thumbnail of every save is then the same.
    static void ClearScreen() { BackImage.surface->Fill(nullptr, 0); }

    std::string SavePathFor(const std::string& name) const { return folder + "/" + name; }

    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    QuestClock clock;
    std::unique_ptr<QuestScreen> screen;

private:
    DataFolder data_;
};
