/*
 * Decodes PNG pictures from a stream or a path into an Image, or into a bare plane of one byte per
 * pixel. The loaders check the signature, then hand the stream to DecodePng, which leaves its
 * samples in a DecodedPng and, when asked, the ANIM chunk in an AnimChunk. The Image loaders pass
 * the samples to RgbToImage, set the colour key on the new surface and delete the samples. A
 * damaged picture makes LoadPngThumbnail return false, while the other loaders report it through
 * FatalCheck.
 */
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "base/FatalCheck.h"
#include "image/ColorMatch.h"
#include "image/ImageFiles.h"
#include "platform/Files.h"
#include "platform/FloatingPoint.h"

namespace {

// The "ANIM" chunk of the PNG being read; the user-chunk callback fills it.
struct AnimChunk {
    uint8_t* data = nullptr;
    uint32_t size = 0;
};

// What the library handed back: rows of 8-bit samples, back to back.
struct DecodedPng {
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    bool hasKey = false;
    uint32_t key = 0;
};

// kDamaged stands for an error raised through longjmp; kTooLarge means the header was readable but
// its size was refused.
enum class PngResult { kDecoded, kDamaged, kTooLarge, kNoLibrary };

// A repeated ANIM chunk replaces the earlier one, so at most one block is alive. The block stays
// in the AnimChunk even when decoding fails later, so whoever called DecodePng has to delete it.
int ReadAnimChunk(png_structp png, png_unknown_chunkp chunk)
{
    auto* anim = static_cast<AnimChunk*>(png_get_user_chunk_ptr(png));
    if (anim && std::memcmp(chunk->name, "ANIM", 4) == 0) {
        delete[] anim->data;
        // An empty chunk still gets a one-byte block: non-null data with size 0 means present but
        // empty, null means absent.
        anim->data = new uint8_t[chunk->size > 0 ? chunk->size : 1];
        if (chunk->size > 0)
            std::memcpy(anim->data, chunk->data, chunk->size);
        anim->size = static_cast<uint32_t>(chunk->size);
    }
    return 1;  // every unknown chunk counts as handled, so unknown critical chunks are skipped too
}

// The library requires that an error handler does not return; the jump lands at the setjmp in
// DecodePng, which cleans up.
void PngError(png_structp png, png_const_charp message)
{
    DebugPrint("libpng: %s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp message)
{
    DebugPrint("libpng warning: %s", message);
}

// Far above any sprite block or text the game's pictures carry.
constexpr png_alloc_size_t kMaxPngChunkBytes = 8 * 1024 * 1024;

// Reads a PNG whose 8-byte signature has already been taken from the stream. Kept free of C++
// objects with destructors, since a library error comes back through longjmp.
PngResult DecodePng(FILE* stream, AnimChunk* anim, DecodedPng* out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return PngResult::kNoLibrary;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngResult::kNoLibrary;
    }
    // Errors raised below land here. The buffers are reached through out because a local changed
    // after setjmp has no dependable value after longjmp. Both pointers start null, so an error
    // before the allocations deletes nothing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] out->rows;
        delete[] out->pixels;
        out->rows = nullptr;
        out->pixels = nullptr;
        return PngResult::kDamaged;
    }
    png_init_io(png, stream);
    // HasPngSignature has consumed these 8 bytes; without this call the library would look for the
    // signature in the bytes that follow and raise an error.
    png_set_sig_bytes(png, 8);
    // A chunk is read whole into memory before it is looked at: a few bytes that announce a
    // gigabyte text or private chunk would allocate a gigabyte. The library only warns about a
    // chunk above the bound and reads it anyway unless its "benign" errors are errors.
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_benign_errors(png, 0);
    if (anim) {
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
        png_set_read_user_chunk_fn(png, anim, ReadAnimChunk);
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Tested straight after the header, so a refused size costs no pixel memory and out still
    // holds null pointers.
    if (!IsAcceptableImageSize(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngResult::kTooLarge;
    }
    png_set_strip_16(png);
    // Samples of 1, 2 or 4 bits get a byte each but are not scaled: a 1-bit grey pixel becomes 0
    // or 1, not 255.
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    // The row size already reflects the transforms above: 16-bit RGB of width 10 has 30-byte rows
    // once stripped, which gives 3.
    out->bytesPerPixel = static_cast<int>(rowBytes / width);
    out->pixels = new uint8_t[rowBytes * height];
    out->rows = new png_bytep[height];
    for (png_uint_32 y = 0; y < height; ++y)
        out->rows[y] = out->pixels + y * rowBytes;
    png_read_image(png, out->rows);
    png_read_end(png, info);
    png_color_16p transparent = nullptr;
    if (png_get_tRNS(png, info, nullptr, nullptr, &transparent) & PNG_INFO_tRNS && transparent) {
        out->hasKey = true;
        out->key = MakeColor(transparent->red & 0xFF, transparent->green & 0xFF, transparent->blue & 0xFF);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    delete[] out->rows;
    out->rows = nullptr;
    return PngResult::kDecoded;
}

bool HasPngSignature(FILE* stream)
{
    png_byte signature[8];
    return std::fread(signature, 1, 8, stream) == 8 && png_sig_cmp(signature, 0, 8) == 0;
}

}  // namespace

// name serves the messages and may be null, as may each output pointer. *key is written only when
// the picture has a key, so callers test *hasKey first.
bool LoadPngImage(Image* image, FILE* stream, const char* name, uint8_t** block, uint32_t* blockSize, bool* hasKey,
                  uint32_t* key)
{
    image->FreePixels();
    if (block)
        *block = nullptr;
    if (blockSize)
        *blockSize = 0;
    if (hasKey)
        *hasKey = false;
    if (!HasPngSignature(stream)) {
        if (name)
            FatalCheck(0, "Invalid PNG file %s", name);
        FatalCheck(0, "Invalid PNG file");
    }
    AnimChunk anim;
    DecodedPng png;
    // The library was not written for trapping arithmetic.
    platform::FloatingPointMask fpMask;
    const PngResult result = DecodePng(stream, &anim, &png);
    if (result == PngResult::kDamaged) {
        delete[] anim.data;
        if (name)
            FatalCheck(0, "Invalid PNG file %s", name);
        FatalCheck(0, "Invalid PNG file");
    }
    if (result != PngResult::kDecoded) {
        delete[] anim.data;
        return false;
    }
    if (png.bytesPerPixel != 3 && png.bytesPerPixel != 4) {
        delete[] anim.data;
        delete[] png.pixels;
        FatalCheck(0, "Not valid BitDepth");
    }
    const bool made = RgbToImage(image, png.pixels, png.width, png.height, png.bytesPerPixel, false);
    delete[] png.pixels;
    if (made && png.hasKey)
        SetColorKeyRGB(image->surface, png.key);
    if (hasKey)
        *hasKey = png.hasKey;
    if (key && png.hasKey)
        *key = png.key;
    // The block passes to the caller, who must delete[] it even when the result is false; the
    // delete below then sees null. Without a block pointer the data is freed here.
    if (block) {
        *block = anim.data;
        anim.data = nullptr;
    }
    if (blockSize)
        *blockSize = anim.size;
    delete[] anim.data;
    return made;
}

bool LoadPngAnim(Image* image, const char* path, uint8_t** block, uint32_t* blockSize, bool* hasKey, uint32_t* key)
{
    // The outputs are cleared before the file is opened, so they are defined even when opening
    // fails.
    image->FreePixels();
    if (block)
        *block = nullptr;
    if (blockSize)
        *blockSize = 0;
    if (hasKey)
        *hasKey = false;
    platform::UniqueFile stream(platform::OpenFile(path, "rb"));
    if (!stream)
        return false;
    return LoadPngImage(image, stream.get(), path, block, blockSize, hasKey, key);
}

bool LoadPngFile(Image* image, const char* path)
{
    return LoadPngAnim(image, path, nullptr, nullptr, nullptr, nullptr);
}

bool LoadPngStream(Image* image, FILE* stream)
{
    return LoadPngImage(image, stream, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool LoadPngThumbnail(Image* image, FILE* stream)
{
    image->FreePixels();
    if (!HasPngSignature(stream))
        return false;
    DecodedPng png;
    platform::FloatingPointMask fpMask;
    if (DecodePng(stream, nullptr, &png) != PngResult::kDecoded)
        return false;
    const bool made = (png.bytesPerPixel == 3 || png.bytesPerPixel == 4) &&
                      RgbToImage(image, png.pixels, png.width, png.height, png.bytesPerPixel, false);
    delete[] png.pixels;
    if (made && png.hasKey)
        SetColorKeyRGB(image->surface, png.key);
    return made;
}

bool LoadPngPlane(FILE* stream, const char* name, uint8_t** plane, int* width, int* height)
{
    *plane = nullptr;
    if (!HasPngSignature(stream))
        FatalCheck(0, "Invalid PNG file %s", name ? name : "");
    // Its data is dropped, but passing it makes DecodePng install the chunk callback, so an
    // unknown critical chunk does not end the decoding.
    AnimChunk ignored;
    DecodedPng png;
    // The library was not written for trapping arithmetic.
    platform::FloatingPointMask fpMask;
    const PngResult result = DecodePng(stream, &ignored, &png);
    delete[] ignored.data;
    if (result == PngResult::kDamaged)
        FatalCheck(0, "Invalid PNG file %s", name ? name : "");
    if (result != PngResult::kDecoded)
        return false;
    // One byte per pixel means grey levels or palette indices. On success the caller owns the
    // plane and must delete[] it; on false the plane is null and width and height are untouched.
    if (png.bytesPerPixel != 1) {
        delete[] png.pixels;
        return false;
    }
    *plane = png.pixels;
    *width = png.width;
    *height = png.height;
    return true;
}
