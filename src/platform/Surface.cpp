/*
 * Holds pictures in memory and fills, copies and exchanges their pixels. The constructor fixes
 * size, format and pitch, and the drawing methods find their bytes from these through Row. Blit
 * clips first and then copies row by row, either as plain bytes or through a keyed copier chosen
 * by pixel size. The keyed copiers for 16 and 32 bits use SSE2 blocks where available and finish
 * with a plain loop, and both paths must give the same pixels.
 */
#include "platform/Surface.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

#if defined(__SSE2__)
// Sixteen bytes of source over the target where isKey is clear; a block all key stays unwritten.
inline void StoreWhereNotKey(void* target, __m128i from, __m128i isKey)
{
    // One bit for each byte. The compares set whole pixels, so a pixel's bits are all set or all
    // clear.
    const int bits = _mm_movemask_epi8(isKey);
    if (bits == 0xFFFF)
        return;
    // Without key pixels the source is stored directly and the target is not even read. Otherwise
    // the mask keeps target bytes where it is set and takes source bytes elsewhere.
    __m128i* to = static_cast<__m128i*>(target);
    _mm_storeu_si128(to, bits == 0 ? from
                                   : _mm_or_si128(_mm_and_si128(isKey, _mm_loadu_si128(to)),
                                                  _mm_andnot_si128(isKey, from)));
}
#endif

// Keyed row copies: source pixels whose colour bits equal the key leave the target as it was.
// With SSE2 eight 16-bit or four 32-bit pixels go at a time, the key test as a select.
void CopyKeyed16(uint16_t* t, const uint16_t* f, int n, uint16_t key)
{
    // Shared by both loops: with n = 19 the SSE2 loop does 16 pixels and the plain loop the last
    // 3. Without SSE2 the plain loop does them all.
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    for (; i + 8 <= n; i += 8) {
        // Unaligned loads are needed because a clipped row may start at any pixel.
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
        StoreWhereNotKey(t + i, from, _mm_cmpeq_epi16(from, k));
    }
#endif
    for (; i < n; ++i)
        if (f[i] != key) t[i] = f[i];
}

// The fourth byte is padding: the key compares colour bytes only.
void CopyKeyed32(uint32_t* t, const uint32_t* f, int n, uint32_t key)
{
    int i = 0;
#if defined(__SSE2__)
    // The key must arrive with its top byte clear, as Blit passes it; the pixels are masked before
    // the compare, so no pixel could equal a key with bits up there.
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
        // The mask serves the compare only: the unmasked pixel is stored, padding byte included.
        StoreWhereNotKey(t + i, from, _mm_cmpeq_epi32(_mm_and_si128(from, colour), k));
    }
#endif
    for (; i < n; ++i)
        if ((f[i] & 0xFFFFFF) != key) t[i] = f[i];
}

}  // namespace

// A bit count not listed, 16 among them, gives 5-6-5.
PixelFormat PixelFormat::FromBits(int bits)
{
    switch (bits) {
    case 15: return Rgb555();
    case 24: return Bgr24();
    case 32: return Bgrx32();
    default: return Rgb565();
    }
}

// A negative size becomes 0, which makes an empty surface rather than a failure.
Surface::Surface(int width, int height, const PixelFormat& format)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), format_(format)
{
    // Rounds the row up to the next multiple of 16: 5 pixels of 3 bytes take 15 and get 16, 6
    // pixels take 18 and get 32.
    pitch_ = (width_ * format_.BytesPerPixel() + 15) & ~15;
    const size_t bytes = static_cast<size_t>(pitch_) * height_;
    // make_unique clears the array, so a new surface is all zero. At least one byte is allocated
    // even for an empty surface.
    pixels_ = std::make_unique<uint8_t[]>(bytes > 0 ? bytes : 1);
}

// The surface may be gone on return, so the caller must not touch it afterwards. The destructor is
// private, which leaves this as the way to free one. The count is a plain int without locking.
void Surface::Release()
{
    if (--refs_ == 0)
        delete this;
}

// Puts the value together low byte first, whatever the machine's byte order. Nothing is clipped
// here: x and y must lie inside the surface.
uint32_t Surface::GetPixel(int x, int y) const
{
    const uint8_t* p = Row(y) + x * format_.BytesPerPixel();
    switch (format_.bitsPerPixel) {
    case 16: return static_cast<uint32_t>(p[0] | p[1] << 8);
    case 24: return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    default: return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
}

void Surface::SetPixel(int x, int y, uint32_t value)
{
    uint8_t* p = Row(y) + x * format_.BytesPerPixel();
    // Low byte first, matching GetPixel: 0x112233 in 24 bits is stored as 33 22 11. Higher bits of
    // value are dropped.
    for (int i = 0; i < format_.BytesPerPixel(); ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void Surface::Fill(const Rect* rect, uint32_t value)
{
    Rect r = IntersectRects(rect ? *rect : Rect{0, 0, width_, height_}, Rect{0, 0, width_, height_});
    if (r.IsEmpty())
        return;
    const int bpp = format_.BytesPerPixel();
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = Row(y) + r.left * bpp;
        if (bpp == 2) {
            auto* q = reinterpret_cast<uint16_t*>(p);
            for (int x = r.left; x < r.right; ++x)
                *q++ = static_cast<uint16_t>(value);
        } else if (bpp == 4) {
            auto* q = reinterpret_cast<uint32_t*>(p);
            for (int x = r.left; x < r.right; ++x)
                *q++ = value;
        } else {
            // Three-byte pixels have no integer type of their own, so they are written byte by
            // byte.
            for (int x = r.left; x < r.right; ++x, p += 3) {
                p[0] = static_cast<uint8_t>(value);
                p[1] = static_cast<uint8_t>(value >> 8);
                p[2] = static_cast<uint8_t>(value >> 16);
            }
        }
    }
}

void Surface::Blit(int x, int y, const Surface& src, const Rect& srcRect, bool useKey)
{
    if (!(src.format_.bitsPerPixel == format_.bitsPerPixel))
        return;
    // When the source rectangle loses columns or rows at its left or top, the target corner moves
    // by the same amount, so the remaining pixels land where they would have without clipping.
    Rect s = IntersectRects(srcRect, Rect{0, 0, src.width_, src.height_});
    x += s.left - srcRect.left;
    y += s.top - srcRect.top;
    // Clip the destination, moving the source edges with it.
    if (x < 0) { s.left -= x; x = 0; }
    // With y = -3 the top three source rows are skipped and drawing starts at row 0. The right and
    // bottom cuts below come after this because they use the shortened size.
    if (y < 0) { s.top -= y; y = 0; }
    if (x + s.Width() > width_) s.right = s.left + (width_ - x);
    // A target corner beyond the edge makes the height negative here, which the empty test then
    // catches.
    if (y + s.Height() > height_) s.bottom = s.top + (height_ - y);
    if (s.IsEmpty())
        return;

    const int bpp = format_.BytesPerPixel();
    const size_t rowBytes = static_cast<size_t>(s.Width()) * bpp;
    const bool keyed = useKey && src.hasKey_;
    for (int row = 0; row < s.Height(); ++row) {
        const uint8_t* from = src.Row(s.top + row) + s.left * bpp;
        uint8_t* to = Row(y + row) + x * bpp;
        if (!keyed) {
            // memmove rather than memcpy, as src may be this same surface and the ranges in a row
            // may overlap.
            std::memmove(to, from, rowBytes);
            continue;
        }
        if (bpp == 2) {
            CopyKeyed16(reinterpret_cast<uint16_t*>(to), reinterpret_cast<const uint16_t*>(from), s.Width(),
                        static_cast<uint16_t>(src.key_));
        } else if (bpp == 4) {
            CopyKeyed32(reinterpret_cast<uint32_t*>(to), reinterpret_cast<const uint32_t*>(from), s.Width(),
                        src.key_ & 0xFFFFFF);
        } else {
            const uint32_t key = src.key_ & 0xFFFFFF;
            for (int i = 0; i < s.Width(); ++i) {
                const uint8_t* f = from + i * 3;
                if (static_cast<uint32_t>(f[0] | f[1] << 8 | f[2] << 16) != key) {
                    to[i * 3] = f[0];
                    to[i * 3 + 1] = f[1];
                    to[i * 3 + 2] = f[2];
                }
            }
        }
    }
}

// Only the pixel stores change hands; colour keys and reference counts stay. Pointers taken
// earlier from Pixels or Row now point into the other surface.
void Surface::SwapPixels(Surface& other)
{
    if (other.width_ != width_ || other.height_ != height_ || !(other.format_ == format_))
        return;
    std::swap(pixels_, other.pixels_);
}

}  // namespace platform
