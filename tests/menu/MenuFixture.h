#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ParamCompiler.h"
#include "base/Input.h"
#include "image/ScreenImages.h"
#include "menu/MainMenuScreen.h"
#include "ui/ModalFixture.h"

// The menus' tests: the toolkit's modal fixture (its own folder holding "bmp\", a headless window
// when a test opens one) with flat pictures for the main menu, the settings board and the
// end-game question, and a settings file of the test's own.
namespace menutest {

// The three looks of the wheel, told apart by their colour.
constexpr uint32_t kUpLook = 0x404040;
constexpr uint32_t kSelectLook = 0x808080;
constexpr uint32_t kDownLook = 0xC0C0C0;

class MenuTest : public toolkit::ModalTest {
protected:
    void SetUp() override
    {
        ModalTest::SetUp();
        settings_ = root_ + "/settings.conf";
        setenv("QUELLORA_SETTINGS", settings_.c_str(), 1);
        MakeScreen(800, 600);
        WritePicture("rus\\interface\\background", 800, 600, 0x203040);
        for (const char* state : {"_up", "_select", "_down"}) {
            WritePicture(std::string("rus\\interface\\escape") + state, 308, 100, 0x806040, true);
            WritePicture(std::string("interface\\HL") + state, 86, 102, 0xC0A040, true);
            WritePicture(std::string("interface\\ok") + state, 104, 44, 0x40A040, true);
            WritePicture(std::string("interface\\cancel") + state, 104, 44, 0xA04040, true);
            WritePicture(std::string("interface\\Full\\Window") + state, 240, 58, 0x304060, true);
            WritePicture(std::string("interface\\Full\\Screen") + state, 240, 58, 0x306040, true);
            WritePicture(std::string("interface\\slider_left") + state, 28, 28, 0xB08C40);
            WritePicture(std::string("interface\\slider_right") + state, 28, 28, 0xB08C40);
        }
        for (const char* state : {"_up_blink", "_select_blink"}) {
            WritePicture(std::string("interface\\slider_left") + state, 28, 28, 0xF8E890);
            WritePicture(std::string("interface\\slider_right") + state, 28, 28, 0xF8E890);
        }
        WritePicture("interface\\doska_load", 486, 530, 0x303850, true);
        WritePicture("interface\\doska_credits", 486, 530, 0x303850, true);
        WritePicture("rus\\interface\\doska_newgame", 486, 530, 0x303850, true);
        for (const char* state : {"_up", "_select", "_down"}) {
            WritePicture(std::string("interface\\new\\beginner") + state, 238, 58, 0x304060, true);
            WritePicture(std::string("interface\\new\\master") + state, 241, 58, 0x306040, true);
        }
        WritePicture("interface\\slider_left", 200, 14, 0x50B050);
        WritePicture("interface\\slider_right", 200, 14, 0x303848);
        WritePicture("rus\\interface\\round_up", 512, 512, kUpLook);
        WritePicture("rus\\interface\\round_select", 512, 512, kSelectLook);
        WritePicture("rus\\interface\\round_down", 512, 512, kDownLook);
        WritePicture("rus\\interface\\doska_param", 520, 530, 0x303850, true);
        WritePicture("rus\\QuestionEndGame", 310, 150, 0x405070, true);
    }

    void TearDown() override
    {
        unsetenv("QUELLORA_SETTINGS");
        ModalTest::TearDown();
    }

    // The screen point at distance r from the wheel's centre in the middle of a segment, as the
    // wheel stands now.
    static MousePoint PointOnSegment(const MainMenuScreen& menu, int segment, double r = 193)
    {
        const double phi = 2 * M_PI / 5 * (segment + 0.5) + menu.wheelAngle;
        return MousePoint{static_cast<int>(std::lround(400 + r * std::sin(phi))),
                          static_cast<int>(std::lround(253 + r * std::cos(phi)))};
    }

    // The look a segment shows in the wheel's own picture.
    uint32_t LookOf(const MainMenuScreen& menu, int segment) const
    {
        const double phi = 2 * M_PI / 5 * (segment + 0.5);
        return menu.wheelTexture.surface->GetPixel(static_cast<int>(256 + 193 * std::sin(phi)),
                                                   static_cast<int>(256 + 193 * std::cos(phi)));
    }

    // A parameter tree compiled from its text form into a file of the working folder.
    static void WriteTree(const char* path, const std::string& text)
    {
        std::vector<uint8_t> tree;
        std::string error;
        ASSERT_TRUE(CompileParamText(text, &tree, &error)) << error;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tree.data()), tree.size());
    }

    std::string settings_;
};

}  // namespace menutest
