#pragma once

#include <cstddef>
#include <cstdint>

#include "image/Image.h"
#include "image/PixelCodec.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Run-length pictures (".rle"). File: u16 width, u16 height, u32 P, P bytes of parameter block
// (a sprite's, 0 = none), then the run data, little-endian. Run data holds the rows top to
// bottom; a row is walked from position 0: u16 skip (transparent pixels; the row ends when the
// position reaches the width), then u16 count and count pixels, again and again until the
// position reaches the width. File pixels are 16-bit 5-5-5; in memory the pixels are in the
// display's layout, the structure unchanged.

// The number of bytes that height rows of well-formed run data take, or 0 when the bytes do not
// hold them: a field beyond the end, a run past the width, or a skip-count pair that does not
// advance. Every run-length buffer is checked with it once, when it is loaded.
size_t MeasureRleRuns(const uint8_t* data, size_t size, int width, int height, int bytesPerPixel);

// Size of checked run data of height rows when its pixels change from srcBytes to dstBytes.
size_t RleConvertedSize(const uint8_t* data, int width, int height, int srcBytes, int dstBytes);
// Copies the structure row by row with each pixel re-encoded; returns the bytes written.
size_t ConvertRleRuns(const uint8_t* src, uint8_t* dst, int width, int height, PixelLayout from, PixelLayout to);

// Draws the opaque runs of a run-length Image at (x, y) clipped to clip (null: the target; a clip
// is also kept inside the target). Called by DrawImage.
void DrawRleImage(platform::Surface* target, const Image* image, int x, int y, const Rect* clip);

// The same, writing only target pixels whose mask byte mask[ty * maskPitch + tx] (target
// coordinates; the mask covers the whole target) is at or below limit: pictures behind the
// depth plane of a scene.
void DrawRleMasked(platform::Surface* target, const uint8_t* mask, int maskPitch, const Image* image, int x, int y,
                   const Rect* clip, uint8_t limit);

// A new region (the caller deletes it) holding one span per opaque run, in the Image's own
// coordinates; null for an Image that is not run-length.
SpanRegion* RleOpaqueRegion(const Image* image);
