#include "app/WindowProc.h"

#include "base/FatalCheck.h"
#include "base/Input.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "display/ScreenMode.h"
#include "draw/MouseCursor.h"
#include "image/ScreenImages.h"
#include "menu/SettingsBoard.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "ui/InputReceiver.h"
#include "ui/ScreenPresenter.h"

bool AltHeld = false;
bool SettingsBoardOpen = false;

namespace {

// F3: the settings board runs modally over the current screen. Its loop pumps messages, so
// this procedure is entered again meanwhile; the flag keeps a second F3 out. When the
// application ends inside the loop the flag stays set: nothing opens the board any more.
void OpenSettingsBoard()
{
    if (SettingsBoardOpen)
        return;
    if (CurrentReceiver)
        CurrentReceiver->Suspend();
    SettingsBoardOpen = true;
    {
        SettingsBoard board;
        board.Build();
        board.RunModal();
    }
    SettingsBoardOpen = false;
}

// Coming back to a full-screen display: everything is drawn again from the current screen.
void RepaintAfterActivation()
{
    // The pages may have lost their contents: the cursor's saved pictures no longer match them.
    SoftwareCursor.ForgetBackgrounds();
    if (!CurrentReceiver)
        return;
    RestorePrimarySurface();
    if (BackImage.surface)
        BackImage.surface->Fill(nullptr, 0);
    CurrentReceiver->RedrawAll(&BackImage);
    PresentScreen();
    Presenter.AddRectToBoth(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

int PointX(intptr_t lParam)
{
    return static_cast<int16_t>(lParam & 0xFFFF);
}

int PointY(intptr_t lParam)
{
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

}  // namespace

void UpdateSystemCursor(int x, int y)
{
    const bool inside = x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
    platform::ShowSystemCursor(!(FullScreenMode || inside));
}

intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    const bool busy = IsSwitchingDisplay();
    switch (message) {
    case platform::MsgDestroy:
        if (busy)
            break;
        platform::PostQuitMessage();
        return 0;
    case platform::MsgPaint:
        if (!busy && !FullScreenMode)
            PresentRect(nullptr, false);
        break;
    case platform::MsgActivateApp:
        AppActive = wParam == 1 || wParam == 2;
        if (!AppActive)
            OnFocusLost();
        AcquireKeyboard(AppActive);
        if (!busy && PageFlipping && DirectDrawObject && AppActive)
            RepaintAfterActivation();
        return 0;
    case platform::MsgKeyDown:
        if (busy)
            break;
        if (wParam == platform::VkF1 || wParam == platform::VkF2)
            break;
        if (wParam == platform::VkF3)
            OpenSettingsBoard();
        else if (CurrentReceiver)
            CurrentReceiver->OnKeyDown(static_cast<int>(wParam));
        break;
    case platform::MsgChar:
        if (!busy && CurrentReceiver)
            CurrentReceiver->OnChar(static_cast<int>(wParam), lParam);
        break;
    case platform::MsgSysKeyDown:
        if (busy)
            break;
        if (wParam == platform::VkMenu)
            AltHeld = true;
        else if (wParam == platform::VkReturn && AltHeld)
            SetFullScreenMode(!FullScreenMode);
        break;
    case platform::MsgSysKeyUp:
        if (wParam == platform::VkMenu) {
            AltHeld = false;
        } else if (wParam == platform::VkF4) {
            // Only reached in full screen: in a window the press has closed the window already.
            ReleaseDirectDraw();
            platform::DestroyGameWindow();
            ExitProgram(1);
        }
        break;
    case platform::MsgSysCommand:
        if (!busy && FullScreenMode && (wParam == platform::kCommandScreenSave || wParam == platform::kCommandClose))
            return 0;
        break;
    case platform::MsgMouseMove:
        UpdateSystemCursor(PointX(lParam), PointY(lParam));
        if (!busy)
            OnMouseMessage(message, wParam, lParam);
        break;
    case platform::MsgLButtonDown:
    case platform::MsgLButtonUp:
    case platform::MsgRButtonDown:
    case platform::MsgRButtonUp:
        if (!busy)
            OnMouseMessage(message, wParam, lParam);
        break;
    default:
        break;
    }
    return platform::DefaultWindowProcedure(message, wParam, lParam);
}
