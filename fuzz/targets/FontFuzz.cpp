// Bitmap fonts (".font"): the parse, then every character measured and drawn, plain and at an
// opacity, onto a small surface with the text running past its edges.

#include <cstdint>
#include <vector>

#include "display/DisplayFormat.h"
#include "draw/BitmapFont.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunLoad([&] {
        BitmapFont font;
        if (!ParseFont(&font, data, size, "fuzz.font"))
            return;
        char text[256];
        for (int c = 1; c < 256; ++c)
            text[c - 1] = static_cast<char>(c);
        text[255] = '\0';
        (void)font.TextExtent(text, -1);
        (void)font.TextExtent(text, 17);
        for (int c = 0; c < 256; ++c)
            (void)font.CharExtent(c);
        platform::Surface* target = new platform::Surface(64, 24, DisplayPixelFormat());
        const Rect clip{3, 2, 60, 20};
        font.DrawText(target, text, 0x00FF8040, -5, -3, nullptr);
        font.DrawText(target, text + 64, 0x00FF8040, 10, 4, &clip);
        font.DrawTextAlpha(target, text + 128, 0x0020C0FF, 128, -20, 10, &clip);
        target->Release();
    });
    return 0;
}
