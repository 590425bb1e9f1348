/*
 * Checks how a random draw and two weights decide whether an item holds a bonus life or an
 * explosion.
 */
#include <gtest/gtest.h>

#include "base/Random.h"
#include "quest/objects/Item.h"

namespace {

TEST(ItemTest, TheWeightsShareTheDrawsBetweenLifeAndExplosion)
{
    struct Case {
        float explosion, bonusLife;
        int minLives, maxLives;  // of 1000 draws
    } cases[] = {
        {1.0f, 1.0f, 450, 550},
        {0.0f, 1.0f, 1000, 1000},
        {1.0f, 0.0f, 0, 0},
        {3.0f, 1.0f, 200, 300},
    };
    for (const Case& c : cases) {
        // Seeding anew gives every case the same 1000 draws, so only the weights differ. Weights 3
        // and 1 should give about 250 lives.
        CrtSrand(12345);
        int lives = 0;
        for (int i = 0; i < 1000; ++i)
            lives += Item::ContentFor(CrtRand(), c.explosion, c.bonusLife) == kContentBonusLife;
        EXPECT_GE(lives, c.minLives) << c.explosion << "/" << c.bonusLife;
        EXPECT_LE(lives, c.maxLives) << c.explosion << "/" << c.bonusLife;
    }
}

TEST(ItemTest, TheEdgesOfTheDrawFollowTheScaledGenerator)
{
    // r * (sum) / 32767 against the bonus-life weight.
    EXPECT_EQ(Item::ContentFor(0, 1.0f, 1.0f), kContentBonusLife);
    // 16383 * 2 / 32767 is just below the weight 1 and gives a life; 16384 comes out just above
    // it.
    EXPECT_EQ(Item::ContentFor(16383, 1.0f, 1.0f), kContentBonusLife);
    EXPECT_EQ(Item::ContentFor(16384, 1.0f, 1.0f), kContentExplosion);
    EXPECT_EQ(Item::ContentFor(32767, 1.0f, 1.0f), kContentExplosion);
    EXPECT_EQ(Item::ContentFor(32767, 0.0f, 1.0f), kContentExplosion);  // r reaches the weight itself
}

}  // namespace
