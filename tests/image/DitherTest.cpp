/*
 * Checks that dithering leaves only values the reduced channel depth can hold, while a flat area
 * keeps its average.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/Dither.h"

TEST(Dither, FlatRowAlternatesAroundTheValueAndCarriesIntoTheNextRowBackwards)
{
    std::vector<uint8_t> bytes(8, 100);  // two rows of four
    DitherChannel(bytes.data(), 1, 4, 4, 2, 3);
    // 100 lies midway between 96 and 104, the nearest multiples of 8, so each row still averages
    // 100.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{104, 96, 104, 96, 96, 104, 96, 104}));
}

TEST(Dither, FullChannelsStayFullAndNothingKeepsLowBits)
{
    std::vector<uint8_t> rgb(3 * 64);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = i < 96 ? 255 : static_cast<uint8_t>(i * 7);
    DitherRgb24(16, 4, rgb.data(), 5, 6, 5);
    for (size_t i = 0; i < 96; ++i)
        EXPECT_EQ(rgb[i], (i % 3 == 1) ? 252 : 248) << i;
    for (size_t i = 0; i < rgb.size(); ++i)
        EXPECT_EQ(rgb[i] & ((i % 3 == 1) ? 3 : 7), 0) << i;
}
