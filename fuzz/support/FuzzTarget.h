#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "image/Image.h"

// What every fuzz target shares: the fatal check's clean reject, a scratch folder of its own
// and the walks over what a loader made.

// Thrown by the fatal check's handler: the loader refused the input with its own message.
struct FuzzReject {};

// Called once from LLVMFuzzerInitialize: installs the throwing fatal handler, makes the scratch
// folder (removed at exit) and sets the 5-6-5 display format the game starts with.
void StartFuzzTarget();

// The scratch folder, ending in '/'; short enough to be an image folder.
const std::string& ScratchFolder();

// Writes the input as a file in the scratch folder and returns its path.
std::string WriteScratchFile(const char* file, const uint8_t* data, size_t size);

// Runs one load; a fatal check inside it ends just that load.
template <typename Load>
void RunLoad(Load load)
{
    try {
        load();
    } catch (const FuzzReject&) {
    }
}

// Draws the picture onto small targets of every display format at clipped and unclipped places,
// and draws its alpha plane when it has one, so every pixel it claims to have is read.
void WalkImage(Image* image);

// The picture chain's single steps load by name from the image folder: the input is written as
// "in" + extension in the scratch folder (the image folder of these targets), loaded by
// Image's step load and walked.
void FuzzNamedPicture(const uint8_t* data, size_t size, const char* extension, bool (Image::*load)(const char*));
