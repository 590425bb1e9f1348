// ".jpng" pictures (a greyscale PNG alpha plane, then a JPEG of the colours), loaded by name
// from the image folder as the game loads them, then drawn.

#include <cstdint>

#include "image/Image.h"
#include "image/ImageFolders.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    SetImageFolder(ScratchFolder().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzNamedPicture(data, size, ".jpng", &Image::LoadJpng);
    return 0;
}
