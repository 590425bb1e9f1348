#include "image/BlendRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// The wider row kernels: built for AVX2 here only (the rest of the program keeps the baseline
// instruction set) and used where the processor has it.

namespace {

bool WideRowsAvailable()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// -1 until the first blend asks.
int WideChoice = -1;

}  // namespace

bool UseWideBlendRows()
{
    if (WideChoice < 0)
        WideChoice = WideRowsAvailable() ? 1 : 0;
    return WideChoice == 1;
}

void PinBlendRows(bool wide)
{
    WideChoice = wide && WideRowsAvailable() ? 1 : 0;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int BlendRow32ThroughAlphaWide(uint8_t* d, const uint8_t* s, const uint8_t* alpha,
                                                               int n)
{
    // Eight pixels at a time by the same rule as the narrower kernel: red and blue share 16-bit
    // lanes, green and the fourth byte others, and the fourth byte is put back from the target.
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i ones = _mm256_set1_epi8(-1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, alpha + i, 8);
        if (eight == 0)
            continue;
        auto* dp = reinterpret_cast<__m256i*>(d + 4 * i);
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
        const __m256i dv = _mm256_loadu_si256(dp);
        __m256i out;
        if (eight == ~uint64_t{0}) {
            // Weight 255: s - (s > d) per channel.
            const __m256i sNotAbove = _mm256_cmpeq_epi8(_mm256_min_epu8(sv, dv), sv);
            out = _mm256_add_epi8(sv, _mm256_xor_si256(sNotAbove, ones));
        } else {
            // d + floor((s - d) a / 256) per channel, as the high half of (2 (s - d)) (128 a):
            // one multiply where the narrower kernel needs two.
            const __m256i a32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)));
            const __m256i a = _mm256_slli_epi16(_mm256_or_si256(a32, _mm256_slli_epi32(a32, 16)), 7);
            const __m256i dLow = _mm256_and_si256(dv, low);
            const __m256i dHigh = _mm256_srli_epi16(dv, 8);
            const __m256i rb = _mm256_add_epi16(
                dLow, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(_mm256_and_si256(sv, low), dLow), 1), a));
            const __m256i gx = _mm256_add_epi16(
                dHigh, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(_mm256_srli_epi16(sv, 8), dHigh), 1), a));
            out = _mm256_or_si256(rb, _mm256_slli_epi16(gx, 8));
        }
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_and_si256(out, colour), _mm256_andnot_si256(colour, dv)));
    }
    return i;
}
#else
int BlendRow32ThroughAlphaWide(uint8_t*, const uint8_t*, const uint8_t*, int)
{
    return 0;
}
#endif
