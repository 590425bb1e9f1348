/*
 * Loads, converts and draws pictures stored as runs of opaque pixels between skips. LoadRle checks
 * the run data once with MeasureRleRuns; the later walks test no buffer bounds and depend on that
 * check. ConvertRleData then brings the pixels to the display's layout, which the drawing code
 * needs because it copies pixel bytes unchanged. Both draws go through DrawRuns, which clips the
 * runs and hands the visible pieces to a callback.
 */
#include "image/Rle.h"

#include <cstring>
#include <vector>

#include "base/FatalCheck.h"
#include "base/LittleEndian.h"
#include "base/WholeFiles.h"
#include "display/DisplayFormat.h"
#include "image/DrawImage.h"
#include "platform/Files.h"

size_t MeasureRleRuns(const uint8_t* data, size_t size, int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0)
        return 0;
    size_t at = 0;
    for (int row = 0; row < height; ++row) {
        int64_t pos = 0;
        for (;;) {
            // at never passes size, so this unsigned subtraction cannot wrap.
            if (size - at < 2)
                return 0;
            const int skip = ReadU16(data + at);
            at += 2;
            pos += skip;
            if (pos >= width)
                break;
            if (size - at < 2)
                return 0;
            const int count = ReadU16(data + at);
            at += 2;
            // A zero count after a non-zero skip is accepted, since the position still moves. With
            // width 5, skip 2 and count 3 fill the row exactly; count 4 would fail.
            if ((skip == 0 && count == 0) || pos + count > width)
                return 0;
            const size_t pixelBytes = static_cast<size_t>(count) * bytesPerPixel;
            if (size - at < pixelBytes)
                return 0;
            at += pixelBytes;
            pos += count;
            if (pos >= width)
                break;
        }
    }
    // Each row takes at least its 2-byte skip, so a valid result is never 0. Bytes after the last
    // row are not counted.
    return at;
}

namespace {

// Walks the runs of one row of checked data, calling run(position, count, pixels) for each
// opaque run; returns the start of the next row.
template <typename RunFn>
const uint8_t* WalkRow(const uint8_t* p, int width, int bytesPerPixel, RunFn run)
{
    int pos = 0;
    for (;;) {
        pos += ReadU16(p);
        p += 2;
        if (pos >= width)
            return p;
        const int count = ReadU16(p);
        p += 2;
        run(pos, count, p);
        p += static_cast<size_t>(count) * bytesPerPixel;
        pos += count;
        if (pos >= width)
            return p;
    }
}

// Rows vary in length and have no index, so reaching row n means walking all rows above it.
const uint8_t* SkipRows(const uint8_t* p, int width, int rows, int bytesPerPixel)
{
    for (int r = 0; r < rows; ++r)
        p = WalkRow(p, width, bytesPerPixel, [](int, int, const uint8_t*) {});
    return p;
}

// The walk shared by the plain and the masked draw: put(targetRow, firstColumn, pixels, n) for
// each visible piece of a run.
template <typename PutFn>
void DrawRuns(platform::Surface* target, const Image* image, int x, int y, const Rect* clip, PutFn put)
{
    if (!target || !image || !image->IsRle() || !image->rleData)
        return;
    const int bytes = BytesPerPixel(image->RleLayout());
    if (bytes != target->Format().BytesPerPixel())
        return;  // conversion keeps buffers in the display's layout; anything else is not drawn
    Rect source;
    Rect destination;
    if (!ClipImageRect(target, image->width, image->height, x, y, clip, &source, &destination))
        return;
    const uint8_t* p = SkipRows(image->rleData, image->width, source.top, bytes);
    for (int row = source.top; row < source.bottom; ++row) {
        const int targetY = destination.top + row - source.top;
        p = WalkRow(p, image->width, bytes, [&](int pos, int count, const uint8_t* pixels) {
            // Cuts the run to the visible columns. With source.left 4, source.right 10 and
            // destination.left 20, a run at 2 of 5 pixels gives from 4 and to 7: 3 pixels drawn at
            // column 20, starting 2 pixels into the run.
            const int from = pos > source.left ? pos : source.left;
            const int to = pos + count < source.right ? pos + count : source.right;
            if (from < to)
                put(targetY, destination.left + from - source.left, pixels + static_cast<size_t>(from - pos) * bytes,
                    to - from);
        });
    }
}

}  // namespace

// Walks exactly as ConvertRleRuns does, so its result is the room that function needs. Skip 2 and
// count 3 in a row of width 5 take 4 + 6 = 10 bytes at 2 bytes per pixel and 4 + 12 = 16 at 4.
size_t RleConvertedSize(const uint8_t* data, int width, int height, int srcBytes, int dstBytes)
{
    size_t total = 0;
    for (int r = 0; r < height; ++r) {
        int pos = 0;
        for (;;) {
            pos += ReadU16(data);
            data += 2;
            total += 2;
            if (pos >= width)
                break;
            const int count = ReadU16(data);
            data += 2 + static_cast<size_t>(count) * srcBytes;
            total += 2 + static_cast<size_t>(count) * dstBytes;
            pos += count;
            if (pos >= width)
                break;
        }
    }
    return total;
}

// dst must hold RleConvertedSize bytes and must not overlap src, since wider pixels would
// overwrite runs not yet read.
size_t ConvertRleRuns(const uint8_t* src, uint8_t* dst, int width, int height, PixelLayout from, PixelLayout to)
{
    const int srcBytes = BytesPerPixel(from);
    const int dstBytes = BytesPerPixel(to);
    uint8_t* const start = dst;
    for (int r = 0; r < height; ++r) {
        int pos = 0;
        for (;;) {
            std::memcpy(dst, src, 2);
            pos += ReadU16(src);
            src += 2;
            dst += 2;
            if (pos >= width)
                break;
            const int count = ReadU16(src);
            std::memcpy(dst, src, 2);
            src += 2;
            dst += 2;
            for (int i = 0; i < count; ++i, src += srcBytes, dst += dstBytes)
                WritePixel(to, dst, ReadPixel(from, src));
            pos += count;
            if (pos >= width)
                break;
        }
    }
    return static_cast<size_t>(dst - start);
}

void Image::ConvertRleData()
{
    if (!IsRle() || !rleData)
        return;
    const PixelLayout from = RleLayout();
    const PixelLayout to = LayoutOf(DisplayPixelFormat());
    if (from == to)
        return;
    // The new buffer is filled before the old one is deleted. Buffer, size and flags change
    // together, because the walkers take the pixel size from the flags.
    const size_t size = RleConvertedSize(rleData, width, height, BytesPerPixel(from), BytesPerPixel(to));
    uint8_t* converted = new uint8_t[size];
    ConvertRleRuns(rleData, converted, width, height, from, to);
    delete[] rleData;
    rleData = converted;
    rleSize = size;
    flags = static_cast<uint32_t>(to) << 2 | kImageRle;
}

bool Image::LoadRle(const char* path, uint8_t** block, uint32_t* blockSize)
{
    // The old picture goes first, so a failed load leaves the Image without pixels and the outputs
    // at null and 0.
    FreePixels();
    if (block)
        *block = nullptr;
    if (blockSize)
        *blockSize = 0;
    std::vector<uint8_t> file;
    if (!ReadFileBytes(path, &file))
        return false;
    const size_t size = file.size();
    if (size < 8)
        return false;
    const int w = ReadU16(file.data());
    const int h = ReadU16(file.data() + 2);
    const uint32_t p = ReadU32(file.data() + 4);
    // Comparing with size - 8, which the test above keeps from wrapping, avoids overflow in 8 + p.
    // A 30-byte file with p = 6 has its runs at offset 14 and 16 bytes left for them.
    if (p > size - 8)
        return false;
    const uint8_t* runs = file.data() + 8 + p;
    const size_t runBytes = MeasureRleRuns(runs, size - 8 - p, w, h, 2);
    if (runBytes == 0 || !IsAcceptableImageSize(w, h)) {
        DebugPrint("broken run-length picture %s", path);
        return false;
    }
    // Without a parameter block *block stays null. The caller must delete[] a block it receives.
    if (block && p > 0) {
        *block = new uint8_t[p];
        std::memcpy(*block, file.data() + 8, p);
    }
    if (blockSize)
        *blockSize = p;
    uint8_t* buffer = new uint8_t[runBytes];
    std::memcpy(buffer, runs, runBytes);
    width = w;
    height = h;
    rleData = buffer;
    rleSize = runBytes;
    // The flags must name the file's layout before ConvertRleData runs, since it reads the source
    // layout from them.
    flags = static_cast<uint32_t>(PixelLayout::k555) << 2 | kImageRle;
    ConvertRleData();
    return true;
}

void DrawRleImage(platform::Surface* target, const Image* image, int x, int y, const Rect* clip)
{
    // DrawRuns tests for null too, but RleLayout is called on the image before that.
    if (!image)
        return;
    const int bytes = BytesPerPixel(image->RleLayout());
    DrawRuns(target, image, x, y, clip, [&](int ty, int tx, const uint8_t* pixels, int n) {
        std::memcpy(target->Row(ty) + static_cast<size_t>(tx) * bytes, pixels, static_cast<size_t>(n) * bytes);
    });
}

void DrawRleMasked(platform::Surface* target, const uint8_t* mask, int maskPitch, const Image* image, int x, int y,
                   const Rect* clip, uint8_t limit)
{
    if (!image || !mask)
        return;
    const int bytes = BytesPerPixel(image->RleLayout());
    DrawRuns(target, image, x, y, clip, [&](int ty, int tx, const uint8_t* pixels, int n) {
        uint8_t* out = target->Row(ty) + static_cast<size_t>(tx) * bytes;
        // The mask is addressed by target position, so clipping needs no correction: row 2, column
        // 5 with pitch 640 is byte 1285. With limit 100, a mask byte of 100 lets the pixel through
        // and 101 keeps the target's.
        const uint8_t* m = mask + static_cast<size_t>(ty) * maskPitch + tx;
        for (int i = 0; i < n; ++i, out += bytes, pixels += bytes)
            if (m[i] <= limit)
                std::memcpy(out, pixels, bytes);
    });
}

SpanRegion* RleOpaqueRegion(const Image* image)
{
    if (!image || !image->IsRle() || !image->rleData)
        return nullptr;
    auto* region = new SpanRegion(0, image->height, 2);
    region->Clear();  // a row that outgrows the capacity reallocates, keeping the rows below it
    const int bytes = BytesPerPixel(image->RleLayout());
    std::vector<int> starts;
    std::vector<int> ends;
    starts.reserve(8);  // never a null array, even for a row without runs
    ends.reserve(8);
    const uint8_t* p = image->rleData;
    for (int row = 0; row < image->height; ++row) {
        starts.clear();
        ends.clear();
        // Span ends are exclusive: a run at 2 of 3 pixels becomes 2 to 5. Pixel values are not
        // looked at, but their size is needed to find the next run.
        p = WalkRow(p, image->width, bytes, [&](int pos, int count, const uint8_t*) {
            starts.push_back(pos);
            ends.push_back(pos + count);
        });
        region->SetRow(row, static_cast<int>(starts.size()), starts.data(), ends.data());
    }
    return region;
}
