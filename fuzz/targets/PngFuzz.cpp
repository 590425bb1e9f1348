// PNG pictures: the game's load with the sprite block and the colour key, the saved game's
// thumbnail load and the greyscale plane load, each picture drawn.

#include <cstdint>
#include <cstdio>

#include "image/Image.h"
#include "image/ImageFiles.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.png", data, size);
    uint8_t* block = nullptr;
    RunLoad([&] {
        Image image;
        uint32_t blockSize = 0;
        bool hasKey = false;
        uint32_t key = 0;
        if (LoadPngAnim(&image, path.c_str(), &block, &blockSize, &hasKey, &key))
            WalkImage(&image);
    });
    delete[] block;

    FILE* stream = std::fopen(path.c_str(), "rb");
    RunLoad([&] {
        Image thumbnail;
        if (LoadPngThumbnail(&thumbnail, stream))
            WalkImage(&thumbnail);
    });
    std::fclose(stream);

    stream = std::fopen(path.c_str(), "rb");
    uint8_t* plane = nullptr;
    RunLoad([&] {
        int width = 0, height = 0;
        if (LoadPngPlane(stream, path.c_str(), &plane, &width, &height)) {
            Image mask;
            mask.AttachAlphaPlane(width, height, plane);
            plane = nullptr;
            WalkImage(&mask);
        }
    });
    delete[] plane;
    std::fclose(stream);
    return 0;
}
