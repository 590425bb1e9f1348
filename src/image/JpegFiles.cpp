/*
 * Decodes JPEG data with libjpeg into a new[] buffer of packed rows. Library errors jump out of
 * libjpeg back into Decode, which cleans up and reports a result code. DecodeJpegStream turns
 * damage into a fatal check and an oversized picture into a plain false. The decompressor and the
 * error state live in DecodeJpegStream's frame, so they remain valid after the jump.
 */
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

#include "base/FatalCheck.h"
#include "image/ImageFiles.h"
#include "platform/Files.h"
#include "platform/FloatingPoint.h"

namespace {

// The standard error manager with its exit replaced: a damaged stream comes back here
// instead of ending the process inside the library.
struct JpegErrors {
    // Must stay the first member: JpegErrorExit casts the library's pointer to it back to
    // JpegErrors.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    DebugPrint("libjpeg: %s", text);
    // libjpeg requires that error_exit does not return to it, hence the jump.
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    DebugPrint("libjpeg warning: %s", text);
}

enum class JpegResult { kDecoded, kDamaged, kTooLarge };

// Free of C++ objects with destructors: errors return through longjmp.
JpegResult Decode(FILE* stream, jpeg_decompress_struct* info, JpegErrors* errors, uint8_t** buffer, int* width,
                  int* height, int* components)
{
    info->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = JpegErrorExit;
    errors->manager.output_message = JpegMessage;
    // Set before the decompressor is created, since creating it can already fail. The first pass
    // gets 0; an error comes back here with 1.
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(info);
        // The caller set *buffer to null, so an error before the allocation deletes nothing.
        delete[] *buffer;
        *buffer = nullptr;
        return JpegResult::kDamaged;
    }
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, stream);
    jpeg_read_header(info, TRUE);
    // Checked from the header alone, before a buffer of that size is allocated.
    if (!IsAcceptableImageSize(info->image_width, info->image_height)) {
        jpeg_destroy_decompress(info);
        return JpegResult::kTooLarge;
    }
    jpeg_start_decompress(info);
    const size_t rowBytes = static_cast<size_t>(info->output_width) * info->output_components;
    *buffer = new uint8_t[rowBytes * info->output_height];
    while (info->output_scanline < info->output_height) {
        // output_scanline grows as rows are read, so it serves as both the loop counter and the
        // row index.
        JSAMPROW row = *buffer + info->output_scanline * rowBytes;
        jpeg_read_scanlines(info, &row, 1);
    }
    *width = static_cast<int>(info->output_width);
    *height = static_cast<int>(info->output_height);
    *components = info->output_components;
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return JpegResult::kDecoded;
}

}  // namespace

bool DecodeJpegStream(FILE* stream, const char* name, uint8_t** buffer, int* width, int* height, int* components)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    *buffer = nullptr;
    // The library was not written for trapping arithmetic.
    platform::FloatingPointMask fpMask;
    const JpegResult result = Decode(stream, &info, &errors, buffer, width, height, components);
    // Runs after Decode has released the library's memory and the buffer.
    FatalCheck(result != JpegResult::kDamaged, "Invalid JPEG file %s", name ? name : "");
    return result == JpegResult::kDecoded;
}

bool DecodeJpegFile(const char* path, uint8_t** buffer, int* width, int* height, int* components)
{
    platform::UniqueFile stream(platform::OpenFile(path, "rb"));
    if (!stream)
        return false;
    return DecodeJpegStream(stream.get(), path, buffer, width, height, components);
}
