// Run-length pictures (".rle"): the load with its parameter block, then the picture drawn, its
// opaque region built and its block checked as the sprite loader checks it.

#include <cstdint>

#include "base/ParamTree.h"
#include "image/Image.h"
#include "image/Rle.h"
#include "image/SpanRegion.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.rle", data, size);
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    RunLoad([&] {
        Image image;
        if (!image.LoadRle(path.c_str(), &block, &blockSize))
            return;
        WalkImage(&image);
        delete RleOpaqueRegion(&image);
        if (block)
            CheckParamTree(block, blockSize, path.c_str());
    });
    delete[] block;
    return 0;
}
