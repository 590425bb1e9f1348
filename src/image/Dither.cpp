#include "image/Dither.h"

void DitherChannel(uint8_t* first, int step, int rowStride, int count, int rows, int drop)
{
    if (drop < 1 || drop > 7)
        return;
    const int half = 1 << (drop - 1);
    const int keep = 0xFF & ~((1 << drop) - 1);
    int err = 0;
    for (int r = 0; r < rows; ++r) {
        // Serpentine: even rows left to right, odd rows right to left.
        const long direction = (r & 1) ? -step : step;
        uint8_t* byte = first + static_cast<long>(r) * rowStride + ((r & 1) ? static_cast<long>(count - 1) * step : 0);
        for (int i = 0; i < count; ++i, byte += direction) {
            const int wanted = *byte + err;
            // Clamped before the low bits are cleared, so a full channel stays full instead of
            // wrapping to 0; and only the error the channel can still pay back is carried on,
            // so a long white or black stretch does not pile up error for the pixels after it.
            const int rounded = wanted + half;
            const int q = (rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded)) & keep;
            const int reachable = wanted < 0 ? 0 : (wanted > keep ? keep : wanted);
            *byte = static_cast<uint8_t>(q);
            err = reachable - q;
        }
    }
}

void DitherRgb24(int width, int height, uint8_t* rgb, int bits1, int bits2, int bits3)
{
    const int stride = 3 * width;
    DitherChannel(rgb + 2, 3, stride, width, height, 8 - bits1);
    DitherChannel(rgb + 1, 3, stride, width, height, 8 - bits2);
    DitherChannel(rgb + 0, 3, stride, width, height, 8 - bits3);
}
