#pragma once

#include <cstdint>
#include <cstdio>

#include "image/Image.h"
#include "platform/Surface.h"

// Readers and writers of picture files. Paths are game paths (backslashes). Each reader first
// frees the Image it fills; a missing file leaves it empty. A file that is not a PNG, or a PNG or
// JPEG the libraries find damaged, ends the program with "Invalid PNG file %s" or
// "Invalid JPEG file %s"; other broken files are rejected like missing ones.

// A PNG from an open binary stream; the "ANIM" block (the sprite parameter block it may carry),
// when block is given, goes to the caller as a new[] buffer (null without one), and whether the
// PNG had a transparent colour and which colour. name is only for the message (null: none).
bool LoadPngImage(Image* image, FILE* stream, const char* name, uint8_t** block, uint32_t* blockSize, bool* hasKey,
                  uint32_t* key);
// The same from a path; false when it does not open.
bool LoadPngFile(Image* image, const char* path);
bool LoadPngAnim(Image* image, const char* path, uint8_t** block, uint32_t* blockSize, bool* hasKey, uint32_t* key);
// A PNG at the current position of an open stream (a saved game's thumbnail).
bool LoadPngStream(Image* image, FILE* stream);
// The same for a picture that may be damaged without harm (a saved game's thumbnail in the
// load-game list): anything but a readable 8-bit RGB or RGBA PNG leaves the image empty and
// gives false, never a fatal message.
bool LoadPngThumbnail(Image* image, FILE* stream);
// An 8-bit greyscale PNG into a new[] plane of width x height bytes; the stream is left just
// after the PNG. False for any other kind of PNG.
bool LoadPngPlane(FILE* stream, const char* name, uint8_t** plane, int* width, int* height);

// A JPEG from the current position of an open stream into a new[] buffer of width x height x
// components bytes, rows top to bottom, samples red, green, blue (or one grey sample).
// False when the picture is larger than any surface may be.
bool DecodeJpegStream(FILE* stream, const char* name, uint8_t** buffer, int* width, int* height, int* components);
bool DecodeJpegFile(const char* path, uint8_t** buffer, int* width, int* height, int* components);

// Stores rows of 8-bit red, green, blue (channels 3) or red, green, blue, alpha (channels 4)
// in a new surface of the display's format; 4 channels also give the alpha plane. On a 16-bit
// display, dither first spreads the truncation error (JPEG pictures, changing the buffer);
// PNG pictures are truncated.
// False when no surface could be made.
bool RgbToImage(Image* image, uint8_t* pixels, int width, int height, int channels, bool dither);

// Writes rows of width x channels bytes (1 grey, 3 blue-green-red, 4 blue-green-red-alpha) as an
// 8-bit PNG without filtering at compression level 9; false on failure.
bool SavePng(FILE* stream, int width, int height, const uint8_t* pixels, int channels);
// A new[] buffer of width x height x 3 bytes red, green, blue; null without a surface.
uint8_t* SurfaceToRgb24(const platform::Surface* surface);
// The surface as an 8-bit RGB PNG.
bool SaveSurfacePng(const platform::Surface* surface, FILE* stream);
