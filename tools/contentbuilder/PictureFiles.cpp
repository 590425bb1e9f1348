/*
 * Turns a canvas into the bytes of a picture file in memory. The PNG and JPEG functions fetch the
 * pixels in the channel count they need, rearrange them where the format asks for it, and pass a
 * writer to Capture, which collects its stream output. The run-length encoder returns its bytes
 * directly and needs no stream. Failures of the stream writers, a wrong depth size and bad sprite
 * text end in a BuildError.
 */
#include "PictureFiles.h"

#include "ParamCompiler.h"
#include "imagewriters/ImageWriters.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Runs a writer that wants a stream and returns what it wrote.
template <typename Writer>
std::vector<uint8_t> Capture(Writer write)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        throw BuildError("cannot open a memory stream");
    const bool ok = write(stream);
    // Closing the stream flushes it and settles buffer and size, so the copy must come after. The
    // buffer is ours to free, which happens before the check of ok so that a failed write does not
    // leak it.
    std::fclose(stream);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    if (!ok)
        throw BuildError("a picture writer failed");
    return bytes;
}

}  // namespace

std::vector<uint8_t> PngBytes(const Canvas& canvas, const std::vector<uint8_t>& anim)
{
    const int channels = canvas.HasAlpha() ? 4 : 3;
    const std::vector<uint8_t> pixels = canvas.Pixels(channels);
    imagewriters::PngOptions options;
    if (!anim.empty()) {
        // The options only point into anim, which outlives the write below.
        options.anim = anim.data();
        options.animSize = anim.size();
    }
    return Capture([&](FILE* f) {
        return imagewriters::WritePng(f, canvas.Width(), canvas.Height(), channels, pixels.data(), options);
    });
}

std::vector<uint8_t> DepthPngBytes(const Canvas& colour, const std::vector<uint8_t>& depth)
{
    const std::vector<uint8_t> rgb = colour.Pixels(3);
    // One depth byte per pixel against three colour bytes; a mismatch would make the loop read
    // past the colours or leave pixels out.
    if (depth.size() * 3 != rgb.size())
        throw BuildError("a depth map of the wrong size");
    std::vector<uint8_t> rgba(depth.size() * 4);
    for (size_t i = 0; i < depth.size(); ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = depth[i];
    }
    return Capture([&](FILE* f) {
        return imagewriters::WritePng(f, colour.Width(), colour.Height(), 4, rgba.data());
    });
}

std::vector<uint8_t> JpegBytes(const Canvas& canvas, int quality)
{
    const std::vector<uint8_t> pixels = canvas.Pixels(3);
    return Capture([&](FILE* f) {
        return imagewriters::WriteJpeg(f, canvas.Width(), canvas.Height(), 3, pixels.data(), quality);
    });
}

std::vector<uint8_t> RleBytes(const Canvas& canvas, const std::vector<uint8_t>& block)
{
    const std::vector<uint8_t> pixels = canvas.Pixels(4);
    return imagewriters::EncodeRle(canvas.Width(), canvas.Height(), pixels.data(), block.empty() ? nullptr : block.data(),
                                   block.size());
}

std::vector<uint8_t> CompileSpriteBlock(const BuildContext& context, const std::string& relativePath)
{
    std::vector<uint8_t> block;
    std::string error;
    if (!CompileParamText(context.ReadSource(relativePath), &block, &error))
        throw BuildError(relativePath + ":" + error);
    return block;
}

std::vector<uint8_t> KeyedPngBytes(const Canvas& canvas)
{
    const std::vector<uint8_t> rgba = canvas.Pixels(4);
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Alpha of 128 and up keeps its colour; anything lower becomes the black key.
        const bool opaque = rgba[i + 3] >= 128;
        const bool black = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
        rgb.push_back(opaque ? rgba[i] : 0);
        rgb.push_back(opaque ? rgba[i + 1] : 0);
        // Only exact black is changed, to (0, 0, 8); an opaque (0, 0, 5) already differs from the
        // key and stays.
        rgb.push_back(opaque ? (black ? 8 : rgba[i + 2]) : 0);
    }
    imagewriters::PngOptions options;
    options.hasTransparentColor = true;
    return Capture([&](FILE* stream) {
        return imagewriters::WritePng(stream, canvas.Width(), canvas.Height(), 3, rgb.data(), options);
    });
}
