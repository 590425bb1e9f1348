#pragma once

#include <filesystem>
#include <string>

#include "display/MessagePump.h"
#include "support/FuzzTarget.h"

// What the targets that play share: the game set up as start-up sets it up, on the headless
// backend without sound, on the demo data the build made; and a clean slate for every run.
//
// The game reads its data relative to the working folder, so a run enters the data folder and
// leaves it again (PlayedRun): libFuzzer keeps relative corpus paths, but a crash artifact
// written mid-run lands in the data folder unless -artifact_prefix is absolute.

// Called once from LLVMFuzzerInitialize: StartFuzzTarget, the headless backend, the settings file
// and the save folder in the scratch folder, the fonts, texts and sound script of start-up, and
// the game window with its display and keyboard. dataFolder is QUELLORA_FUZZ_DATA unless the
// environment names another.
void StartPlayedGame(const char* dataFolder);

// One run: the data folder entered, the message queue emptied, the input script given, the clock,
// the random generators, the score, lives, ball reserve, cursor and level back where a new game
// starts, and the save folder emptied (saves, high scores and settings of one run never reach
// the next). The destructor deletes the puzzle screen a fatal check or the application's end left
// standing (the caller of a puzzle ends the program then), lets every key go, drops the queued
// music and goes back to the folder it left. A close request that ended a run (its script ran
// out) leaves no window: the next run opens it again.
class PlayedRun {
public:
    explicit PlayedRun(const std::string& script);
    ~PlayedRun();
    PlayedRun(const PlayedRun&) = delete;
    PlayedRun& operator=(const PlayedRun&) = delete;

private:
    std::filesystem::path previousFolder;
};

// Script lines that end what the moves left open: Esc and Enter in turns (the end-game question
// of a puzzle and of the quest answered yes, a question or "The End" closed), from frame on,
// for count rounds. The script ends after them, with the window's close request.
std::string ClosingLines(unsigned frame, int count);

// Runs one play; a fatal check inside it, or the application's end inside a modal loop (the
// script ran out while a question was open), ends just that play.
template <typename Play>
void RunPlay(Play play)
{
    RunLoad([&] {
        try {
            play();
        } catch (const ThrowEndApplication&) {
        }
    });
}
