#include "support/PlayedGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/WindowProc.h"
#include "base/DataFiles.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/Random.h"
#include "display/Display.h"
#include "draw/BitmapFont.h"
#include "draw/MouseCursor.h"
#include "menu/FameBoard.h"
#include "platform/Keyboard.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "puzzle/PuzzleScreen.h"
#include "quest/QuestRunner.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundScript.h"
#include "support/FuzzTarget.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/QuestionBoxes.h"
#include "ui/ScreenPresenter.h"

namespace {

std::string DataFolder;
std::string SaveFolder;

// What start-up does after the window exists, and again after a run's close request took it.
void OpenWindow()
{
    if (CreateAppWindow(WindowProc, 101, true, 800, 600, 16) != kDisplayOk || InitInput() < 0) {
        std::fprintf(stderr, "fuzz: no headless window\n");
        std::abort();
    }
    InitPresenter();
}

void EmptySaveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(SaveFolder, ignored);
    std::filesystem::create_directories(SaveFolder);
}

// Without a sound device every queued command is dropped when it is run: nothing a run queued
// is left for the next (the queue holds three).
void DrainMusicQueue()
{
    while (!IsMusicQueueEmpty())
        RunMusicCommand();
}

}  // namespace

void StartPlayedGame(const char* dataFolder)
{
    StartFuzzTarget();
    const char* data = std::getenv("QUELLORA_FUZZ_DATA");
    DataFolder = std::filesystem::absolute(data && *data ? data : dataFolder).string();
    SaveFolder = ScratchFolder() + "saves";
    std::snprintf(SavePath, sizeof SavePath, "%s/", SaveFolder.c_str());
    // Headless whatever the caller's environment says: these targets never open a window or a
    // sound device. The settings file lives in the save folder, so it goes with every run too.
    setenv("QUELLORA_BACKEND", "headless", 1);
    // Frames of a machine running at 25 a second: the same game time in half the frames of the
    // default, each frame's drawing being most of a run's cost.
    setenv("QUELLORA_FRAME_MS", "40", 1);
    setenv("QUELLORA_SETTINGS", (SaveFolder + "/quellora.conf").c_str(), 1);
    unsetenv("QUELLORA_SCRIPT");
    EmptySaveFolder();

    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DataFolder);
    LoadFonts();
    LoadConfig();
    LoadSoundScript(kStandardSoundScript);
    InstallDisplayHooks();
    SetQuestFameBoard(RunFameBoard);
    OpenWindow();
    std::filesystem::current_path(previous);
}

PlayedRun::PlayedRun(const std::string& script) : previousFolder(std::filesystem::current_path())
{
    std::filesystem::current_path(DataFolder);
    platform::ResetMessageQueue();
    if (!platform::GameWindowExists()) {
        ReleaseInput();
        ReleaseDirectDraw();
        OpenWindow();
    }
    platform::UseInputScript(script.c_str());
    ResetClock();
    CrtSrand(1);
    SeedGameRandom(1);
    SetScore(0);
    SetLives(3);
    SetBallReserve(4);
    SetGameResult(0);
    SetQuestionSuffix("");
    EmptySaveFolder();
    // The menu's cursor, as a game started from the menu finds it.
    SoftwareCursor.SetAnimation(nullptr, false);
    SoftwareCursor.ForgetBackgrounds();
    SoftwareCursor.Show();
}

PlayedRun::~PlayedRun()
{
    delete CurrentPuzzleScreen;
    platform::ReleaseAllKeys();
    OnFocusLost();
    // A saved game's level is the file's; the next run starts at the normal one.
    if (IsBeginnerMode())
        SetBeginnerMode(false);
    DrainMusicQueue();
    std::filesystem::current_path(previousFolder);
}

std::string ClosingLines(unsigned frame, int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i, frame += 12) {
        lines += std::to_string(frame) + " key ESCAPE\n";
        lines += std::to_string(frame + 6) + " key RETURN\n";
    }
    return lines;
}
