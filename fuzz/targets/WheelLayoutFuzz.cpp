// Wheel layouts (".ttl"), loaded with the demo pictures as a puzzle loads them and built into
// cells; then the cells asked for their sectors, rings, regions and corners.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "image/ImageFolders.h"
#include "puzzle/wheel/Wheel.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    // The layout's pictures come from the demo data folder the build made, linked into the
    // scratch folder: the image folder's path must stay short.
    const char* data = std::getenv("QUELLORA_FUZZ_DATA");
    const std::string pictures = ScratchFolder() + "bmp";
    std::filesystem::create_directory_symlink(std::filesystem::path(data ? data : QUELLORA_FUZZ_DATA) / "bmp", pictures);
    SetImageFolder((pictures + "/").c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.ttl", data, size);
    RunLoad([&] {
        Wheel wheel;
        // Both all the rings and fewer than the layout holds, as puzzles ask.
        if (!wheel.LoadTtl(path.c_str(), size % 2 ? 0 : 3, ""))
            return;
        for (int y = 0; y <= kWheelSize; y += 37)
            for (int x = 0; x <= kWheelSize; x += 41) {
                (void)wheel.SectorAt(x, y, 0.7);
                (void)wheel.RingAt(x, y);
            }
        for (int s = -1; s <= wheel.sectorCount; ++s)
            for (int r = -1; r <= wheel.ringCount; ++r) {
                (void)wheel.CellRegion(s, r);
                if (s >= 0 && r >= 0 && s < wheel.sectorCount && r < wheel.ringCount)
                    for (int corner = 1; corner <= 4; ++corner)
                        (void)wheel.CellAnchor(s, r, corner);
            }
        wheel.PaintBase();
    });
    return 0;
}
