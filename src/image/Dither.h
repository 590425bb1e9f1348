#pragma once

#include <cstdint>

// Error-diffusion dithering of 8-bit channels down to fewer bits, for pictures going to a 16-bit
// display (the JPEG readers). One running error is carried through the whole buffer, serpentine:
// even rows left to right, odd rows right to left, each byte's error to the next byte visited.

// Dithers one channel in place to 8 - drop bits (drop 1..7; other values change nothing).
// Byte k of row r is first[r * rowStride + k * step].
void DitherChannel(uint8_t* first, int step, int rowStride, int count, int rows, int drop);

// A buffer of width x height 3-byte pixels: byte 2 to bits1, byte 1 to bits2 and byte 0 to bits3
// bits. Callers pass the red, green and blue widths; red and blue are equally wide in 16 bits.
void DitherRgb24(int width, int height, uint8_t* rgb, int bits1, int bits2, int bits3);
