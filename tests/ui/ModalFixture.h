#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "ToolkitFixture.h"
#include "base/Input.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "image/ImageFolders.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "ui/InputReceiver.h"
#include "ui/InstallDisplayHooks.h"

// Modal loops on a real headless window of 800 x 600 driven by an input script through the
// message pump. The test runs inside its own folder holding "bmp\" (the question boxes load
// from there), with a cursor picture for the software cursor.
namespace toolkit {

inline intptr_t ModalProcedure(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    switch (id) {
    case platform::MsgActivateApp:
        AppActive = wParam != 0;
        return 0;
    case platform::MsgDestroy:
        platform::PostQuitMessage();
        return 0;
    case platform::MsgKeyDown:
        if (CurrentReceiver)
            CurrentReceiver->OnKeyDown(static_cast<int>(wParam));
        break;
    case platform::MsgChar:
        if (CurrentReceiver)
            CurrentReceiver->OnChar(static_cast<int>(wParam), lParam);
        break;
    case platform::MsgMouseMove:
    case platform::MsgLButtonDown:
    case platform::MsgLButtonUp:
        OnMouseMessage(id, wParam, lParam);
        break;
    default:
        break;
    }
    return platform::DefaultWindowProcedure(id, wParam, lParam);
}

class ModalTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        home_ = cwd;
        root_ = folder_;
        ASSERT_EQ(chdir(root_.c_str()), 0);
        folder_ = "bmp";
        std::filesystem::create_directories("bmp/rus");
        SetImageFolder("bmp\\");
        WritePicture("cursor", 4, 4, 0xFFFFFF);
        platform::ResetMessageQueue();
        AppActive = false;
    }

    // The window, full screen (page flipping) or in a window, with the script as its input.
    void Open(bool fullScreen, const char* script)
    {
        platform::UseInputScript(script);
        // As at start-up: a window turns page flipping off, full screen keeps it.
        PageFlipping = true;
        InstallDisplayHooks();
        ASSERT_EQ(CreateAppWindow(ModalProcedure, 101, fullScreen, 800, 600, 16), kDisplayOk);
        ASSERT_EQ(PageFlipping, fullScreen);
        InitPresenter();
    }

    // Closes the window, for a test that opens another.
    void TearDownWindow()
    {
        ReleaseDirectDraw();
        platform::DestroyGameWindow();
        platform::UseInputScript(nullptr);
        platform::ResetMessageQueue();
        AppActive = false;
        SoftwareCursor.SetAnimation(nullptr, false);
    }

    void TearDown() override
    {
        TearDownWindow();
        ASSERT_EQ(chdir(home_.c_str()), 0);
        folder_ = root_;
        ToolkitTest::TearDown();
    }

    std::string home_;
    std::string root_;
};

// A screen under the dialogs that notes its suspension.
struct ScreenUnder : InputReceiver {
    void Suspend() override { ++suspended; }
    int suspended = 0;
};

}  // namespace toolkit
