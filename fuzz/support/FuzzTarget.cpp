/*
 * Gives the fuzz targets their process-wide setup and the steps that put one input through a
 * picture loader. StartFuzzTarget has to run first, since it fills the folder path that
 * WriteScratchFile prefixes and installs the handler whose exception RunLoad catches.
 * FuzzNamedPicture then chains the rest: it writes the input, loads it and hands the result to
 * WalkImage, which switches the global display format and puts it back.
 */
#include "support/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/FatalCheck.h"
#include "display/DisplayFormat.h"
#include "image/DrawImage.h"
#include "image/DrawImageAlpha.h"

namespace {

std::string Scratch;

void ThrowReject(const char* message)
{
    // Unwinds out of the loader to the nearest RunLoad, which lets the process go on to the next
    // input.
    throw FuzzReject{};
}

void RemoveScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(Scratch, ignored);
}

void DrawEverywhere(platform::Surface* target, Image* image)
{
    // On a 40 by 30 target the third place is (38, 29), so at most 2 by 1 pixels fall inside.
    const int places[][2] = {{0, 0}, {-3, -5}, {target->Width() - 2, target->Height() - 1}, {5, 7}};
    const Rect clip{2, 3, target->Width() - 4, target->Height() - 5};
    for (const auto& place : places) {
        DrawImage(target, image, place[0], place[1], nullptr);
        DrawImage(target, image, place[0], place[1], &clip);
    }
}

}  // namespace

void StartFuzzTarget()
{
    SetFatalHandler(ThrowReject);
    // Short: picture loaders take it as their image folder (at most 31 bytes). In memory where
    // there is such a folder: a disk flushes every input rewritten in place.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    // The process id keeps fuzzers running side by side out of each other's files.
    Scratch = std::string(base) + "/qfuzz-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(Scratch);
    std::atexit(RemoveScratch);
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
}

const std::string& ScratchFolder()
{
    return Scratch;
}

std::string WriteScratchFile(const char* file, const uint8_t* data, size_t size)
{
    const std::string path = Scratch + file;
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream)
        std::abort();
    // Empty input skips the write, as data may then be null, and still leaves an empty file.
    if (size && std::fwrite(data, 1, size, stream) != size)
        std::abort();
    std::fclose(stream);
    return path;
}

void WalkImage(Image* image)
{
    if (image->HasPixels()) {
        platform::Surface* target = new platform::Surface(40, 30, DisplayPixelFormat());
        DrawEverywhere(target, image);
        target->Release();
    }
    if (image->alpha && image->surface) {
        platform::Surface* target = new platform::Surface(40, 30, DisplayPixelFormat());
        DrawImageAlpha(target, 0, 0, image, Rect{0, 0, image->width, image->height});
        DrawImageAlpha(target, -4, 3, image, Rect{1, 1, image->width - 1, image->height});
        target->Release();
    }
    // A display change converts every picture; draw the converted one too.
    SetDisplayPixelFormat(platform::PixelFormat::Bgrx32());
    image->ConvertToDisplayFormat();
    if (image->HasPixels()) {
        platform::Surface* target = new platform::Surface(40, 30, DisplayPixelFormat());
        DrawEverywhere(target, image);
        target->Release();
    }
    // The format outlives this image, so the next input must find the start-up one again.
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    image->ConvertToDisplayFormat();
}

void FuzzNamedPicture(const uint8_t* data, size_t size, const char* extension, bool (Image::*load)(const char*))
{
    WriteScratchFile(("in" + std::string(extension)).c_str(), data, size);
    RunLoad([&] {
        Image image;
        if ((image.*load)("in"))
            WalkImage(&image);
    });
}
