/*
 * Changes the room on screen and plays the quest's end scene, with the bursting heart and the fame
 * board beside it. For an end room, EnterRoom darkens the old picture with FadeToBlack before the
 * background changes and, after OnEnter, hands over to EndGame, which draws a nested frame and
 * then brightens it. The busy flag spans that stretch, so OnKeyDown drops keys until the scene
 * stands. Where CanFade is false the same steps run without brightness changes.
 */
#include "quest/QuestScreen.h"

#include <chrono>
#include <thread>

#include "base/GameClock.h"
#include "base/GameValues.h"
#include "display/Brightness.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "quest/QuestRunner.h"
#include "quest/effects/EndingHare.h"
#include "quest/room/QuestRoom.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundScript.h"
#include "ui/Bursts.h"
#include "ui/DigitCounter.h"

namespace {

// From 1.0 down to 0 this makes about 25 steps; with 3 ms of sleep in each, a fade lasts at least
// some 75 ms.
constexpr double kFadeStep = 0.04;
constexpr int kFadeSleepMs = 3;

bool CanFade()
{
    return IsGammaSupported() && FullScreenMode;
}

}  // namespace

void QuestScreen::EnterRoom(QuestRoom* room)
{
    QuestRoom* previous = currentRoom;
    if (previous)
        previous->Leave();
    currentRoom = room;
    if (room->endRoom)
        FadeToBlack();
    background = room->Background();
    if (scoreCounter)
        scoreCounter->SetValue(GetScore());
    room->OnEnter();
    if (room->endRoom)
        EndGame();
    else
        RedrawAll(&BackImage);
    room->RearmTriggers();
    // An end room is left out because EndGame has already queued its theme; between ordinary rooms
    // with the same track nothing is queued again.
    if (!room->endRoom && (!previous || previous->music != room->music))
        QueueMusicPlay(room->music.c_str(), true);
}

void QuestScreen::FadeToBlack()
{
    // Set before the CanFade test, so keys are held back even where no fade runs; EndGame clears
    // it.
    busy = true;
    if (!CanFade())
        return;
    SoftwareCursor.HideAndRestore();
    FlipPages();
    if (FrontImage.surface && BackImage.surface)
        DrawImage(FrontImage.surface, &BackImage, 0, 0, nullptr);
    SetBrightness(1.0);
    bool skip = false;
    while (PumpMessages(&skip)) {
        const double b = GetBrightness() - kFadeStep;
        if (b < 0)
            break;
        SetBrightness(b);
        std::this_thread::sleep_for(std::chrono::milliseconds(kFadeSleepMs));
    }
    // The loop stops before going below 0, and also when PumpMessages answers false, so the final
    // value is set here.
    SetBrightness(0.0);
}

void QuestScreen::EndGame()
{
    HideHud();
    QueueMusicPlay(currentRoom->success ? "wav\\success_theme.mp+" : "wav\\unhappy_theme.mp+", true);
    background = currentRoom->Background();
    if (CanFade())
        SetBrightness(0.0);
    RedrawAll(&BackImage);
    Frame();
    SoftwareCursor.SetAnimation(nullptr, false);
    if (currentRoom->success)
        SoftwareCursor.Show();
    else
        SoftwareCursor.Hide();
    PresentScreen();
    if (CanFade()) {
        PresentScreen();
        bool skip = false;
        while (PumpMessages(&skip)) {
            const double b = GetBrightness() + kFadeStep;
            if (b > 1)
                break;
            SetBrightness(b);
            std::this_thread::sleep_for(std::chrono::milliseconds(kFadeSleepMs));
        }
        SetBrightness(1.0);
    }
    if (!currentRoom->success) {
        currentRoom->Finale();
    } else if (currentRoom->items.count > 0 && !currentRoom->items[0]->outline.empty()) {
        const OutlinePointRecord& at = currentRoom->items[0]->outline[0];
        AddEffect(new EndingHare(at.x, at.y, at.layer));
    }
    busy = false;
}

void QuestScreen::BurstLastHeart()
{
    if (heartRow && heartRow->animation && heartRow->count > 0) {
        int w = 0;
        int h = 0;
        heartRow->sprite.FrameSize(&w, &h);
        auto* burst = new HeartBurst;
        // The middle of the last heart: with left 10, w 30 and count 3, x is 10 + 60 + 15 = 85.
        burst->Start(heartRow->rect.left + w * (heartRow->count - 1) + w / 2, heartRow->rect.top + h / 2, 0.0f, 0.0f,
                     heartRow->animation->FrameAt(GameTime(), true));
        bursts.Add(burst);
    }
    PlayNamedSound("heart_explosion", kScriptPan);
}

void QuestScreen::RunFameBoard()
{
    SetImageFolder("bmp\\");
    RunQuestFameBoard(this);
    SetImageFolder("ted\\");
}
