#include "quest/QuestRunner.h"

#include <cstdio>
#include <string>

#include "base/FatalCheck.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "quest/QuestScreen.h"
#include "quest/files/PlayerFolder.h"

namespace {

void (*FameBoard)(InputReceiver* questScreen) = nullptr;

// The one way a quest screen ends: the game goes back to the menus' state, then the screen goes.
void EndQuestScreen(QuestScreen* screen)
{
    screen->LeaveQuest();
    delete screen;
}

}  // namespace

void SetQuestFameBoard(void (*run)(InputReceiver* questScreen))
{
    FameBoard = run;
}

void RunQuestFameBoard(InputReceiver* questScreen)
{
    if (FameBoard)
        FameBoard(questScreen);
}

std::string CannotLoadQuestText(const char* path)
{
    std::string player;
    int slot = 0;
    char text[400];
    // A saved game as the player knows it: the name as typed (not its folder's code) and the
    // place of the save on the load board, counted from 1.
    if (SaveOfPath(path, &player, &slot))
        std::snprintf(text, sizeof text, "Cannot load saved game %i of player %.300s", slot + 1, player.c_str());
    else
        std::snprintf(text, sizeof text, "Cannot load quest %.300s", path ? path : "");
    return text;
}

void RunQuestScreen(const char* path, const char* playerName)
{
    const uint32_t t0 = platform::Milliseconds();
    auto* screen = new QuestScreen;
    if (playerName)
        screen->SetPlayerName(playerName);
    if (!screen->Load(path)) {
        // The menu under the quest gets its keys back, and the player learns why nothing came.
        EndQuestScreen(screen);
        const std::string text = CannotLoadQuestText(path);
        DebugPrint("%s", text.c_str());
        platform::ShowMessageBox(text.c_str(), "Quellora", platform::MessageIcon::Warning);
        return;
    }
    DebugPrint("Time Loading=%3.2f s", (platform::Milliseconds() - t0) * 0.001);

    const bool cursorVisible = SoftwareCursor.IsVisible();
    SoftwareCursor.HideAndRestore();
    screen->RedrawAll(&BackImage);
    PresentScreen();
    if (cursorVisible)
        SoftwareCursor.Show();

    // The screen asks to close and the loop deletes it between frames, never from inside one
    // (the end can be reached in a frame nested in another, while the room is entered).
    bool skip = true;
    while (PumpMessages(&skip)) {
        if (screen->CloseRequested())
            break;
        screen->RestoreBackground();
        screen->Frame();
    }
    EndQuestScreen(screen);
}
