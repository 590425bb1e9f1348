#include "app/Startup.h"

#include <sys/resource.h>

#include "app/RunApplication.h"
#include "app/Switches.h"
#include "app/WindowProc.h"
#include "base/CrashHandler.h"
#include "base/DataFiles.h"
#include "base/FatalCheck.h"
#include "base/Input.h"
#include "base/Random.h"
#include "base/RegistryKey.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/BitmapFont.h"
#include "image/ImageFolders.h"
#include "menu/FameBoard.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"
#include "platform/Files.h"
#include "platform/Video.h"
#include "quest/QuestRunner.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/SoundSetup.h"
#include "sound/VolumeLaw.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"

namespace {

constexpr int kIconId = 101;
// Captions in Windows-1251: "Дорвалис" and the English "Brontel".
const char kRussianCaption[] = "\xC4\xEE\xF0\xE2\xE0\xEB\xE8\xF1";
const char kEnglishCaption[] = "Brontel";
const char kKeyboardFailed[] =
    "\xCD\xE5\xE2\xEE\xE7\xEE\xE6\xED\xEE \xE8\xED\xE8\xF6\xE8\xE0\xEB\xE8\xE7\xE8\xF0\xEE\xE2\xE0\xF2\xFC "
    "\xEA\xEB\xE0\xE2\xE8\xE0\xF2\xF3\xF0\xF3";  // "Невозожно инициализировать клавиатуру"
const char kNoSound[] = "No sound device could be opened: the game runs without sound.\n";

// The highest priority this user may take; the real-time class of the original would let a
// busy frame loop starve the whole desktop, and needs privileges besides.
void RaisePriority()
{
    setpriority(PRIO_PROCESS, 0, -20);
}

}  // namespace

int RunGame(const char* commandLine)
{
    platform::UnmaskFloatingPointExceptions();
    // A lost display ends the run at once, after what every exit runs (the sound thread stops).
    platform::SetDisplayLostHandler(RunExitCleanups);
    EnableMusic(true);
    ErrorHandler.SetTitle("");
    FindSavePath();
    ErrorHandler.SetLogFallbackFolder(platform::NativePath(SavePath).c_str());
    const bool english = HasSwitch(commandLine, 'e');
    if (english) {
        SetLanguageFolder("eng\\");
        SetEnglishTexts(true);
    }
    LoadFonts();
    platform::UseRunClock();
    CrtSrand(platform::Milliseconds());
    SeedGameRandom(platform::Milliseconds());

    RegistryKey settings = GameSettingsKey();
    LoadConfig();
    const bool fullScreen = settings.ReadInt("FullScreen", 1) != 0 && !HasSwitch(commandLine, 's');
    const bool noSound = HasSwitch(commandLine, 'n');
    if (HasSwitchWord(commandLine, "realtime"))
        RaisePriority();
    SetVerticalSync(!HasSwitch(commandLine, 'v'));
    SetAppName(english ? kEnglishCaption : kRussianCaption);

    InstallDisplayHooks();
    // The quest's end shows the menus' high scores.
    SetQuestFameBoard(RunFameBoard);
    // A window or display that cannot be made has shown its own message: the run ends here,
    // reporting the failure.
    if (CreateAppWindow(WindowProc, kIconId, fullScreen, 800, 600, 16) != kDisplayOk)
        return kFatalExitCode;
    FatalCheck(InitInput() >= 0, "%s", kKeyboardFailed);
    MoveBackToVideoMemory();
    // A machine without a sound card plays on in silence, as with -n; the player hears of it
    // once. The headless backend has no sound by choice.
    if (!noSound && InitDirectSound() != kSoundOk && !platform::IsHeadless())
        platform::DebugOutput(kNoSound);
    InitPresenter();
    const int32_t musicVolume = settings.ReadInt("MusicVolume", 100);
    const int32_t soundVolume = settings.ReadInt("SoundVolume", 255);
    SetMusicVolume(musicVolume);
    SetEffectVolume(static_cast<float>(VolumeToDs(soundVolume)) * 0.0001f + 1.0f);
    ClearSoundScript();
    LoadSoundScript(kStandardSoundScript);
    PreloadSoundScript();

    try {
        RunApplication();
    } catch (const ThrowEndApplication&) {
        // A modal loop saw the end of the application: shut down as after a normal run.
    }

    ShutdownSound();
    ReleaseInput();
    ReleaseDirectDraw();
    FreeDataFiles();
    ClearSoundScript();
    RunExitCleanups();
    platform::ShutdownVideo();
    return 0;
}
