// BMP pictures, loaded by name from the image folder as the game loads them, then drawn.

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
    FuzzNamedPicture(data, size, ".bmp", &Image::LoadBmp);
    return 0;
}
