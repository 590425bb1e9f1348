#pragma once

// A finished canvas as the bytes of one of the game's picture files, through the imagewriters
// library (the same writers the image tests use).

#include "Canvas.h"

#include <cstdint>
#include <vector>

// PNG: RGB for an opaque canvas, RGBA for one with alpha; anim, when not empty, is a sprite's
// compiled parameter block stored as the "ANIM" chunk.
std::vector<uint8_t> PngBytes(const Canvas& canvas, const std::vector<uint8_t>& anim = {});
// RGBA PNG of an opaque canvas's colours with depth (width x height bytes) as its alpha: a quest
// room's background, whose alpha plane is its depth map.
std::vector<uint8_t> DepthPngBytes(const Canvas& colour, const std::vector<uint8_t>& depth);
// JPEG of the colours (for the pictures the game asks for as ".jpg").
std::vector<uint8_t> JpegBytes(const Canvas& canvas, int quality = 90);
// An RGB PNG whose transparent colour is black: what the canvas leaves mostly transparent becomes
// black, and opaque black is nudged off it. For pictures drawn anew every frame (a keyed copy puts
// every pixel down exactly, where a blend through an alpha plane would not) and for pictures whose
// non-black pixels give a shape (boards, hit regions).
std::vector<uint8_t> KeyedPngBytes(const Canvas& canvas);
// ".rle" run-length picture: alpha below 128 is a gap; block as for PngBytes.
std::vector<uint8_t> RleBytes(const Canvas& canvas, const std::vector<uint8_t>& block = {});

// A sprite's parameter block from its text form below content/ (paramc's syntax), compiled.
std::vector<uint8_t> CompileSpriteBlock(const BuildContext& context, const std::string& relativePath);
