#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "image/PixelFormats.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Row kernels of the blends, one instantiation per pixel layout. Where SSE2 is there (every
// x86-64), 16-bit rows go eight pixels and 32-bit rows four pixels at a time; the per-pixel tail
// and other processors use the scalar rule. Both give exactly d + floor((s - d) * a / 256).

#if defined(__SSE2__)
namespace blend_sse2 {

// (s * a + d * (256 - a)) >> 8 on 16-bit lanes holding channel values of up to 8 bits.
inline __m128i Mix(__m128i s, __m128i d, __m128i a, __m128i na)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)), 8);
}

// Eight 16-bit pixels, weights a (16-bit lanes); 5-6-5 when kGreenBits is 6, else 5-5-5 (whose
// unused top bit is kept from the target).
template <int kGreenBits>
inline __m128i Blend16(__m128i d, __m128i s, __m128i a)
{
    constexpr int kRedShift = 5 + kGreenBits;
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(256), a);
    const __m128i five = _mm_set1_epi16(31);
    const __m128i green = _mm_set1_epi16((1 << kGreenBits) - 1);
    const __m128i r = Mix(_mm_and_si128(_mm_srli_epi16(s, kRedShift), five),
                          _mm_and_si128(_mm_srli_epi16(d, kRedShift), five), a, na);
    const __m128i g = Mix(_mm_and_si128(_mm_srli_epi16(s, 5), green), _mm_and_si128(_mm_srli_epi16(d, 5), green), a, na);
    const __m128i b = Mix(_mm_and_si128(s, five), _mm_and_si128(d, five), a, na);
    __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, kRedShift), _mm_slli_epi16(g, 5)), b);
    if constexpr (kGreenBits == 5)
        out = _mm_or_si128(out, _mm_and_si128(d, _mm_set1_epi16(static_cast<short>(0x8000))));
    return out;
}

// Four 32-bit pixels; a holds each pixel's weight in both 16-bit halves of its lane. Red and
// blue share the 16-bit lanes of one multiply, green and the fourth byte those of another; the
// fourth byte is then put back from the target.
inline __m128i Blend32(__m128i d, __m128i s, __m128i a)
{
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(256), a);
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i rb = Mix(_mm_and_si128(s, low), _mm_and_si128(d, low), a, na);
    const __m128i gx = Mix(_mm_and_si128(_mm_srli_epi16(s, 8), low), _mm_and_si128(_mm_srli_epi16(d, 8), low), a, na);
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i out = _mm_or_si128(rb, _mm_slli_epi16(gx, 8));
    return _mm_or_si128(_mm_and_si128(out, colour), _mm_andnot_si128(colour, d));
}

// Four 32-bit pixels at weight 255, where the rule reduces to s - (s > d) per channel:
// (255 s + d) >> 8 = s - ceil((s - d) / 256).
inline __m128i Blend32Opaque(__m128i d, __m128i s)
{
    const __m128i sNotAbove = _mm_cmpeq_epi8(_mm_min_epu8(s, d), s);
    const __m128i out = _mm_add_epi8(s, _mm_xor_si128(sNotAbove, _mm_set1_epi8(-1)));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    return _mm_or_si128(_mm_and_si128(out, colour), _mm_andnot_si128(colour, d));
}

}  // namespace blend_sse2
#endif

// Wider kernels (AVX2) are used where the processor has them, chosen at the first blend. A test
// pins the narrower ones (false) or the widest available (true), to check each by the rule.
bool UseWideBlendRows();
void PinBlendRows(bool wide);
// 32-bit rows through an alpha plane, eight pixels at a time; returns the pixels done (a
// multiple of eight), the rest is left to the caller.
int BlendRow32ThroughAlphaWide(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int n);

// d[i] = blend(d[i], s[i], alpha[i]) for n pixels; alpha 0 leaves a pixel as it was.
template <typename P>
inline void BlendRowThroughAlpha(uint8_t* d, const uint8_t* s, const uint8_t* alpha, int n)
{
    int i = 0;
    if constexpr (std::is_same_v<P, Pixel32>) {
        if (UseWideBlendRows())
            i = BlendRow32ThroughAlphaWide(d, s, alpha, n);
    }
#if defined(__SSE2__)
    if constexpr (P::kBytes == 2) {
        constexpr int kGreenBits = std::is_same_v<P, Pixel565> ? 6 : 5;
        for (; i + 8 <= n; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, alpha + i, 8);
            if (eight == 0)
                continue;
            const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)),
                                                _mm_setzero_si128());
            __m128i* dp = reinterpret_cast<__m128i*>(d + 2 * i);
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
            _mm_storeu_si128(dp, blend_sse2::Blend16<kGreenBits>(_mm_loadu_si128(dp), sv, a));
        }
    } else if constexpr (P::kBytes == 4) {
        for (; i + 8 <= n; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, alpha + i, 8);
            if (eight == 0)
                continue;
            __m128i* dp = reinterpret_cast<__m128i*>(d + 4 * i);
            const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
            const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i + 16));
            if (eight == ~uint64_t{0}) {
                _mm_storeu_si128(dp, blend_sse2::Blend32Opaque(_mm_loadu_si128(dp), s0));
                _mm_storeu_si128(dp + 1, blend_sse2::Blend32Opaque(_mm_loadu_si128(dp + 1), s1));
                continue;
            }
            const __m128i a16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)),
                                                  _mm_setzero_si128());
            _mm_storeu_si128(dp, blend_sse2::Blend32(_mm_loadu_si128(dp), s0, _mm_unpacklo_epi16(a16, a16)));
            _mm_storeu_si128(dp + 1, blend_sse2::Blend32(_mm_loadu_si128(dp + 1), s1, _mm_unpackhi_epi16(a16, a16)));
        }
    }
#endif
    for (; i < n; ++i) {
        const int a = alpha[i];
        if (a != 0) {
            uint8_t* dp = d + i * P::kBytes;
            P::Store(dp, P::Blend(P::Load(dp), P::Load(s + i * P::kBytes), a));
        }
    }
}

// d[i] = blend(d[i], s[i], a) for n pixels at one weight; with kKeyed, source pixels whose colour
// bits equal key leave their target pixel as it was.
template <typename P, bool kKeyed>
inline void BlendRowConstant(uint8_t* d, const uint8_t* s, int n, int a, uint32_t key)
{
    int i = 0;
#if defined(__SSE2__)
    if constexpr (P::kBytes == 2) {
        constexpr int kGreenBits = std::is_same_v<P, Pixel565> ? 6 : 5;
        const __m128i av = _mm_set1_epi16(static_cast<short>(a));
        const __m128i keyv = _mm_set1_epi16(static_cast<short>(key));
        for (; i + 8 <= n; i += 8) {
            __m128i* dp = reinterpret_cast<__m128i*>(d + 2 * i);
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
            const __m128i dv = _mm_loadu_si128(dp);
            __m128i out = blend_sse2::Blend16<kGreenBits>(dv, sv, av);
            if constexpr (kKeyed) {
                const __m128i isKey = _mm_cmpeq_epi16(sv, keyv);
                if (_mm_movemask_epi8(isKey) == 0xFFFF)
                    continue;
                out = _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, out));
            }
            _mm_storeu_si128(dp, out);
        }
    } else if constexpr (P::kBytes == 4) {
        const __m128i av = _mm_set1_epi16(static_cast<short>(a));
        const __m128i keyv = _mm_set1_epi32(static_cast<int>(key & 0xFFFFFF));
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        for (; i + 4 <= n; i += 4) {
            __m128i* dp = reinterpret_cast<__m128i*>(d + 4 * i);
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
            const __m128i dv = _mm_loadu_si128(dp);
            __m128i out = blend_sse2::Blend32(dv, sv, av);
            if constexpr (kKeyed) {
                const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(sv, colour), keyv);
                if (_mm_movemask_epi8(isKey) == 0xFFFF)
                    continue;
                out = _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, out));
            }
            _mm_storeu_si128(dp, out);
        }
    }
#endif
    const uint32_t keyMask = P::kBytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    for (; i < n; ++i) {
        const typename P::Value value = P::Load(s + i * P::kBytes);
        if (kKeyed && (static_cast<uint32_t>(value) & keyMask) == (key & keyMask))
            continue;
        uint8_t* dp = d + i * P::kBytes;
        P::Store(dp, P::Blend(P::Load(dp), value, a));
    }
}
