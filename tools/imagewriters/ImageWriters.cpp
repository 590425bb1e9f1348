/*
 * Encodes raw pixel rows as PNG, JPEG, RLE, TGA and BMP. PNG and JPEG go through libpng and
 * libjpeg straight into an open stream, and a library error comes back as a longjmp that the
 * writer turns into false. The other formats are built up in a byte vector and written in one go
 * by WriteFileBytes. The stream writers leave the stream open, so WriteJpngFile can put two
 * pictures into one file; opening and closing belong to WithFile.
 */
#include "imagewriters/ImageWriters.h"

#include <png.h>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

namespace imagewriters {

namespace {

// Low byte first whatever the host's byte order, so 0x1234 becomes 34 12; bits above the sixteenth
// are dropped.
void PutU16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Runs a writer on a newly created file and closes it; false if either fails.
template <typename WriteFn>
bool WithFile(const std::string& path, WriteFn write)
{
    FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream)
        return false;
    const bool written = write(stream);
    // fclose comes first in the expression so that the stream is closed even after a failed write.
    // Its own result counts too, because buffered bytes may reach the disk only now. A failed
    // write leaves a partial file behind.
    return std::fclose(stream) == 0 && written;
}

// manager has to stay the first member: libjpeg hands back a pointer to it, and JpegErrorExit
// casts that to the whole struct to reach jump.
struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default handler ends the process. This
// one jumps back to the setjmp in WriteJpeg instead.
void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

}  // namespace

bool WritePng(FILE* stream, int width, int height, int channels, const uint8_t* pixels, const PngOptions& options)
{
    const int colourType = channels == 1   ? PNG_COLOR_TYPE_GRAY
                           : channels == 3 ? PNG_COLOR_TYPE_RGB
                           : channels == 4 ? PNG_COLOR_TYPE_RGBA
                                           : -1;
    if (colourType < 0 || width <= 0 || height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call below lands here a second time, with setjmp returning nonzero.
    // The destroy call accepts a null info, so one branch serves both cases.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, width, height, 8, colourType, options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (options.hasTransparentColor) {
        png_color_16 colour{};
        colour.red = options.transparent[0];
        colour.green = options.transparent[1];
        colour.blue = options.transparent[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // Placed after png_write_info and before the first row, the chunk lands between the header
    // chunks and the image data.
    if (options.anim) {
        const png_byte name[5] = {'A', 'N', 'I', 'M', 0};
        png_write_chunk(png, name, options.anim, options.animSize);
    }
    // Adam7 takes seven passes. Each pass is given every full row, and libpng picks out the pixels
    // that belong to it.
    const int passes = options.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_write_row(png, pixels + static_cast<size_t>(y) * width * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                  const PngOptions& options)
{
    return WithFile(path, [&](FILE* f) { return WritePng(f, width, height, channels, pixels, options); });
}

bool WriteJpeg(FILE* stream, int width, int height, int channels, const uint8_t* pixels, int quality)
{
    if ((channels != 1 && channels != 3) || width <= 0 || height <= 0)
        return false;
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    // The handler and the setjmp must be in place before jpeg_create_compress, since that call can
    // already report an error.
    errors.manager.error_exit = JpegErrorExit;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, stream);
    info.image_width = width;
    info.image_height = height;
    info.input_components = channels;
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are derived from in_color_space, so that must be set before; they also reset
    // the quality tables, so the quality must be set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels) + static_cast<size_t>(info.next_scanline) * width * channels;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool WriteJpegFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels, int quality)
{
    return WithFile(path, [&](FILE* f) { return WriteJpeg(f, width, height, channels, pixels, quality); });
}

bool WriteJpngFile(const std::string& path, int width, int height, const uint8_t* rgb, const uint8_t* alpha, int quality)
{
    return WithFile(path, [&](FILE* f) {
        // Both writers share the stream, so the JPEG starts on the byte right after the end of the
        // PNG. If the PNG fails, the JPEG is not attempted.
        return WritePng(f, width, height, 1, alpha) && WriteJpeg(f, width, height, 3, rgb, quality);
    });
}

// The header is a 16-bit width, a 16-bit height, a 32-bit block size and the block itself. Each
// row follows as pairs of skip and count, each pair with count colours behind it. A row of five
// pixels with alpha 0, 0, 255, 255, 0 gives skip 2, count 2, two colours, then a lone skip of 1.
std::vector<uint8_t> EncodeRle(int width, int height, const uint8_t* rgba, const uint8_t* block, size_t blockSize)
{
    std::vector<uint8_t> out;
    PutU16(out, width);
    PutU16(out, height);
    // A null block is recorded as size 0, whatever blockSize says.
    PutU32(out, block ? static_cast<uint32_t>(blockSize) : 0);
    if (block)
        out.insert(out.end(), block, block + blockSize);
    auto opaque = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] >= 128; };
    for (int y = 0; y < height; ++y) {
        int pos = 0;
        while (pos < width) {
            int skip = 0;
            while (pos + skip < width && !opaque(pos + skip, y))
                ++skip;
            if (pos + skip >= width) {
                // This skip has no count after it; a reader can tell because the skip brings the
                // row to its full width. A wholly transparent row is just one skip equal to the
                // width.
                PutU16(out, width - pos);  // the rest of the row is transparent
                break;
            }
            int count = 0;
            while (pos + skip + count < width && opaque(pos + skip + count, y))
                ++count;
            PutU16(out, skip);
            PutU16(out, count);
            for (int i = 0; i < count; ++i) {
                const uint8_t* p = rgba + (static_cast<size_t>(y) * width + pos + skip + i) * 4;
                // Red takes bits 10 to 14, green 5 to 9 and blue 0 to 4, with the top bit clear:
                // pure red is 0x7C00 and white 0x7FFF.
                PutU16(out, (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3);
            }
            pos += skip + count;  // a run that reaches the right edge ends the row without a closing skip
        }
    }
    return out;
}

bool WriteRleFile(const std::string& path, int width, int height, const uint8_t* rgba, const uint8_t* block,
                  size_t blockSize)
{
    return WriteFileBytes(path, EncodeRle(width, height, rgba, block, blockSize));
}

bool WriteTgaFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels, bool topLeft)
{
    if (channels != 1 && channels != 4)
        return false;
    // Header bytes left at zero mean no id field, no colour map and an image origin of 0, 0.
    std::vector<uint8_t> out(18, 0);
    out[2] = channels == 1 ? 3 : 2;
    out[12] = static_cast<uint8_t>(width);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = static_cast<uint8_t>(channels * 8);
    // Bit 0x20 marks a top-left origin, and the low four bits give the number of alpha bits, so
    // RGBA stored from the top has 0x28.
    out[17] = static_cast<uint8_t>((topLeft ? 0x20 : 0) | (channels == 4 ? 8 : 0));
    for (int row = 0; row < height; ++row) {
        const int y = topLeft ? row : height - 1 - row;
        const uint8_t* p = pixels + static_cast<size_t>(y) * width * channels;
        for (int x = 0; x < width; ++x, p += channels) {
            if (channels == 1)
                out.push_back(p[0]);
            else
                out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    return WriteFileBytes(path, out);
}

bool WriteBmpFile(const std::string& path, int width, int height, const uint8_t* rgb)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a
    // stride of 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels written below.
    PutU32(out, 54 + stride * height);
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, width);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    PutU32(out, height);
    PutU16(out, 1);
    PutU16(out, 24);
    for (int i = 0; i < 6; ++i)
        PutU32(out, 0);  // no compression, sizes and palette left to their defaults
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* p = rgb + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, p += 3)
            out.insert(out.end(), {p[2], p[1], p[0]});
        out.resize(out.size() + (stride - width * 3), 0);
    }
    return WriteFileBytes(path, out);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // An empty vector may have a null data pointer, so fwrite is skipped; the file is still
    // created, with no bytes in it.
    return WithFile(path, [&](FILE* f) { return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

}  // namespace imagewriters
