/*
 * Checks how a Sprite is loaded from a picture, cut into frames and played as named animations. A
 * test compiles parameter text into a block, stores it with a vertical strip of frames in a PNG or
 * run-length file, and loads that file by its bare name. GetAnimation then hands out animations
 * that the caller owns but whose frames belong to the sprite, so the tests declare the sprite
 * first and let the animations go before it. Broken data ends the process, so those cases run as
 * death tests in a child process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ParamCompiler.h"
#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/Sprite.h"
#include "imagewriters/ImageWriters.h"
#include "support/image/ImageTestFolder.h"

using platform::PixelFormat;
namespace iw = imagewriters;

namespace {

// A strip of `frames` bands 4 x 2, band i filled with red = 40 * (i + 1); alpha 100 + i.
std::vector<uint8_t> Strip(int frames)
{
    // Frames differ in red and alpha, so a frame cut from the wrong band shows up at once. Red
    // fits a byte for up to six frames; a seventh would need 280, which wraps to 24.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < frames; ++i)
        for (int p = 0; p < 8; ++p)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(40 * (i + 1)), 0, 0, static_cast<uint8_t>(100 + i)});
    return rgba;
}

std::vector<uint8_t> Block(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // A compile error is reported but does not stop the test, which goes on with whatever bytes
    // were produced.
    EXPECT_TRUE(CompileParamText(text, &bytes, &error)) << error;
    return bytes;
}

// A t before frames sets the duration of those that follow, and a t after a frame changes the one
// just before it: the root frames last 0.1, 0.1 and 0.5. The frame in fast has no t and lasts 0.
// The speed entry does not change the pace: at 0.05 s the root is still expected in frame 0, where
// triple speed would have reached 0.15 and frame 1.
const char* const kWalkBlock = R"(
    N = 3
    t = 0.1
    "" = 0  "" = 1  "" = 2
    t = 0.5
    walk { t = 0.25  "" = 2  "" = 1 }
    run { fast { "" = 0 } }
    speed = 3
)";

class Sprites : public ImageTestFolder {
protected:
    // The frames argument sets how many bands the picture holds and need not agree with N in the
    // text; the death tests rely on that. A failed ASSERT in here leaves only this helper, and the
    // calling test carries on.
    void WritePngSprite(const std::string& name, const std::string& blockText, int frames, bool rgba = true)
    {
        const std::vector<uint8_t> block = Block(blockText);
        const std::vector<uint8_t> pixels = Strip(frames);
        iw::PngOptions options;
        // The options only point at the block's bytes, so the vector has to live until the file is
        // written.
        options.anim = block.data();
        options.animSize = block.size();
        if (rgba) {
            ASSERT_TRUE(iw::WritePngFile(PathOf(name + ".png"), 4, 2 * frames, 4, pixels.data(), options));
            return;
        }
        std::vector<uint8_t> rgb;
        // Drops the alpha byte of each pixel, which leaves the colour key as the only
        // transparency.
        for (size_t i = 0; i < pixels.size(); i += 4)
            rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
        rgb[0] = rgb[1] = rgb[2] = 0;  // one black pixel in frame 0, keyed out
        options.hasTransparentColor = true;
        ASSERT_TRUE(iw::WritePngFile(PathOf(name + ".png"), 4, 2 * frames, 3, rgb.data(), options));
    }
};
using SpritesDeathTest = Sprites;

uint8_t RedOf(const Image* frame)
{
    // Reads the first pixel of the frame's second row. Both rows of a band have the same colour,
    // so this also catches a cut that is one row off.
    return ReadPixel(LayoutOf(frame->surface->Format()), frame->surface->Row(1)).red;
}

}  // namespace

TEST_F(Sprites, FramesAndDurationsComeFromTheBlock)
{
    WritePngSprite("wolf", kWalkBlock, 3);
    // RedOf is compared with exact values, which needs a format with 8 bits of red; Rgb565 has
    // only 5.
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("wolf", true));
    ASSERT_EQ(sprite.frames.count, 3);
    int w = 0, h = 0;
    sprite.FrameSize(&w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RedOf(sprite.frames[i]), 40 * (i + 1));
        ASSERT_NE(sprite.frames[i]->alpha, nullptr);
        // Alpha is one byte a pixel, counted from the start of the frame and not of the strip:
        // index 7 is the last of its 4 x 2 pixels.
        EXPECT_EQ(sprite.frames[i]->alpha[7], 100 + i);
    }
    // The empty name means the frames at the top level of the block. Nested ones are reached by a
    // path with dots, such as run.fast.
    std::unique_ptr<SpriteAnimation> root(sprite.GetAnimation(""));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->pairs.count, 3);
    EXPECT_FLOAT_EQ(root->pairs[0]->duration, 0.1f);
    EXPECT_FLOAT_EQ(root->pairs[1]->duration, 0.1f);
    EXPECT_FLOAT_EQ(root->pairs[2]->duration, 0.5f);
    EXPECT_FLOAT_EQ(root->total, 0.7f);
    std::unique_ptr<SpriteAnimation> walk(sprite.GetAnimation("walk"));
    ASSERT_NE(walk, nullptr);
    // The very same pointer: an animation refers to the sprite's frames and does not copy them.
    EXPECT_EQ(walk->pairs[0]->frame, sprite.frames[2]);
    EXPECT_FLOAT_EQ(walk->total, 0.5f);
    std::unique_ptr<SpriteAnimation> fast(sprite.GetAnimation("run.fast"));
    ASSERT_NE(fast, nullptr);
    EXPECT_FLOAT_EQ(fast->total, 0.0f);
    // An animation with a total of 0 has no frame for any time, even when looping, so callers must
    // be ready for null.
    EXPECT_EQ(fast->FrameAt(1.0, true), nullptr);
    EXPECT_EQ(sprite.GetAnimation("jump"), nullptr);
    EXPECT_EQ(sprite.GetAnimation("run.slow"), nullptr);
    // Counts the animations still alive: root, walk and fast. The failed lookups add nothing.
    EXPECT_EQ(sprite.animationCount, 3);
}

TEST_F(Sprites, FrameAtLoopsClampsAndScales)
{
    WritePngSprite("wolf", kWalkBlock, 3);
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("wolf", true));
    std::unique_ptr<SpriteAnimation> a(sprite.GetAnimation(""));  // 0.1, 0.1, 0.5
    struct Case {
        double t;
        bool loop;
        int index;
    };
    // Frames start at 0, 0.1 and 0.2, and the total is 0.7. Without looping, times outside clamp
    // to the first or last frame. With looping they wrap: 0.85 becomes 0.15, frame 1; -0.05
    // becomes 0.65, frame 2; 7.05 is ten rounds and 0.05, frame 0. The cases keep off 0.1 and 0.2
    // themselves, where float rounding could tip the result.
    const Case cases[] = {
        {0.0, false, 0},  {0.05, false, 0}, {0.11, false, 1}, {0.15, false, 1}, {0.21, false, 2},  {0.69, false, 2},
        {5.0, false, 2},  {-1.0, false, 0}, {0.75, true, 0},  {0.85, true, 1},  {-0.05, true, 2},  {-0.65, true, 0},
        {7.05, true, 0},  {0.7, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->FrameIndexAt(c.t, c.loop), c.index) << "t=" << c.t << " loop=" << c.loop;
        EXPECT_EQ(a->FrameAt(c.t, c.loop), sprite.frames[c.index]) << "t=" << c.t;
    }
    a->speed = 2.0f;
    // Speed multiplies the time before the lookup: 0.06 * 2 = 0.12, past the end of frame 0 at
    // 0.1.
    EXPECT_EQ(a->FrameIndexAt(0.06, false), 1);
    std::unique_ptr<SpriteAnimation> copy(a->Clone());
    EXPECT_FLOAT_EQ(copy->speed, 2.0f);
    EXPECT_EQ(copy->FrameIndexAt(0.06, false), 1);
    // A clone counts as an animation of the same sprite until it is destroyed, and it carries the
    // speed set on its source.
    EXPECT_EQ(sprite.animationCount, 2);
    copy.reset();
    EXPECT_EQ(sprite.animationCount, 1);
}

TEST_F(Sprites, LoopingAtANegativeTimeShowsTheFrameAtTotalMinusIt)
{
    WritePngSprite("clock", "N = 4  t = 0.25  \"\" = 0 \"\" = 1 \"\" = 2 \"\" = 3", 4);
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("clock", true));
    std::unique_ptr<SpriteAnimation> a(sprite.GetAnimation(""));
    EXPECT_FLOAT_EQ(a->total, 1.0f);
    // 1.0 - 0.25 = 0.75 is exactly where frame 3 begins, and a border belongs to the frame that
    // starts there. Quarters are exact in binary, so this border can be tested where 0.1 could
    // not.
    EXPECT_EQ(a->FrameAt(-0.25, true), sprite.frames[3]);
    EXPECT_EQ(a->FrameAt(0.75, true), sprite.frames[3]);
}

TEST_F(Sprites, PictureWithoutBlockIsOneFrameShownForAHundredthOfASecond)
{
    const std::vector<uint8_t> pixels = Strip(1);
    ASSERT_TRUE(iw::WritePngFile(PathOf("stone.png"), 4, 2, 4, pixels.data()));
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("stone", false));
    ASSERT_EQ(sprite.frames.count, 1);
    std::unique_ptr<SpriteAnimation> a(sprite.GetAnimation(""));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->total, 0.01f);
    EXPECT_EQ(a->FrameAt(123.0, false), sprite.frames[0]);
    EXPECT_EQ(sprite.GetAnimation("walk"), nullptr);
    Sprite empty;
    EXPECT_EQ(empty.GetAnimation(""), nullptr);
    // With false as the second argument a missing picture is an ordinary failure; with true it
    // ends the process, as the death test below expects.
    EXPECT_FALSE(empty.Load("nothing", false));
}

TEST_F(Sprites, KeyedFramesKeepTheTransparentColour)
{
    WritePngSprite("coin", "N = 2", 2, false);
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("coin", true));
    ASSERT_EQ(sprite.frames.count, 2);
    // Frame 1 has no black pixel but must carry the key all the same. Transparency comes from the
    // key here, so there is no alpha array.
    for (Image* frame : sprite.frames) {
        ASSERT_TRUE(frame->surface->HasColorKey());
        EXPECT_EQ(frame->surface->ColorKey(), 0u);
        EXPECT_EQ(frame->alpha, nullptr);
    }
}

TEST_F(Sprites, RunLengthStripIsCutIntoRunLengthFrames)
{
    const std::vector<uint8_t> block = Block("N = 2  \"\" = 1  t = 0.3");
    std::vector<uint8_t> pixels = Strip(2);
    // Starts at 3 to touch only the alpha bytes. Pixels with an even index become transparent,
    // those with an odd index opaque.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = (i / 4) % 2 ? 255 : 0;  // every other pixel transparent
    ASSERT_TRUE(iw::WriteRleFile(PathOf("ball.rle"), 4, 4, pixels.data(), block.data(), block.size()));
    Sprite sprite;
    ASSERT_TRUE(sprite.Load("ball", true));
    ASSERT_EQ(sprite.frames.count, 2);
    for (Image* frame : sprite.frames) {
        EXPECT_TRUE(frame->IsRle());
        EXPECT_EQ(frame->height, 2);
    }
    platform::Surface* target = new platform::Surface(4, 2, PixelFormat::Rgb565());
    target->Fill(nullptr, 0);
    std::unique_ptr<SpriteAnimation> a(sprite.GetAnimation(""));
    // The block lists frame 1 first, so the second band is drawn, with red 80. Pixel (0,0) has
    // index 0, is transparent and leaves the black target. Pixel (1,1) has index 5, is opaque and
    // gives 80 >> 3 = 10 in the red bits.
    DrawImage(target, a->FrameAt(0.0, false), 0, 0, nullptr);
    EXPECT_EQ(target->GetPixel(0, 0), 0u);
    EXPECT_EQ(target->GetPixel(1, 1), static_cast<uint32_t>((80 >> 3) << 11));
    target->Release();
}

TEST_F(Sprites, LoadOrImageFallsBackToAPlainPicture)
{
    const uint8_t rgb[] = {1, 2, 3};
    ASSERT_TRUE(iw::WriteBmpFile(PathOf("sign.bmp"), 1, 1, rgb));
    Sprite sprite;
    ASSERT_TRUE(sprite.LoadOrImage("sign"));
    ASSERT_EQ(sprite.frames.count, 1);
    EXPECT_NE(sprite.frames[0]->surface, nullptr);
}

TEST_F(SpritesDeathTest, BadFrameCountsAndIndicesNameTheSprite)
{
    // The files are written here in the parent process; each EXPECT_EXIT below then loads one in a
    // child, so a fatal exit does not keep the next case from running. The last argument is
    // matched against what the child prints to stderr.
    WritePngSprite("none", "t = 0.1", 2);
    WritePngSprite("zero", "N = 0", 2);
    WritePngSprite("tall", "N = 5", 2);  // 4 rows
    WritePngSprite("index", "N = 2  walk { \"\" = 2 }", 2);
    WritePngSprite("negative", "N = 2  \"\" = -1", 2);
    WritePngSprite("text", "N = \"two\"", 2);
    EXPECT_EXIT(Sprite().Load("none", true), testing::ExitedWithCode(kFatalExitCode), "Sprite none: frame count");
    EXPECT_EXIT(Sprite().Load("zero", true), testing::ExitedWithCode(kFatalExitCode), "Sprite zero: frame count N=0");
    // The strip has 4 rows and a frame needs at least one, so 4 is the highest count allowed.
    EXPECT_EXIT(Sprite().Load("tall", true), testing::ExitedWithCode(kFatalExitCode), "Sprite tall: frame count N=5 outside 1..4");
    // The bad index sits inside walk, which nobody asks for here: Load itself checks the nested
    // animations too.
    EXPECT_EXIT(Sprite().Load("index", true), testing::ExitedWithCode(kFatalExitCode), "Sprite index: frame 2 outside 0..1");
    EXPECT_EXIT(Sprite().Load("negative", true), testing::ExitedWithCode(kFatalExitCode), "Sprite negative: frame -1");
    EXPECT_EXIT(Sprite().Load("text", true), testing::ExitedWithCode(kFatalExitCode), "OneParam::MustInt");
    EXPECT_EXIT(Sprite().Load("missing", true), testing::ExitedWithCode(kFatalExitCode), "Cannot load: img[0-9]+.missing.rle");
    // A broken block inside a picture is broken data, like a broken data file.
    const std::vector<uint8_t> pixels = Strip(1);
    // The first four bytes announce 5 entries, but only one more byte follows.
    const uint8_t junk[] = {5, 0, 0, 0, 1};
    iw::PngOptions options;
    options.anim = junk;
    options.animSize = sizeof(junk);
    ASSERT_TRUE(iw::WritePngFile(PathOf("junk.png"), 4, 2, 4, pixels.data(), options));
    EXPECT_EXIT(Sprite().Load("junk", true), testing::ExitedWithCode(kFatalExitCode), "Corrupt dat file img[0-9]+.junk.png");
}

// Each level's block names the next level's block twice: 2^40 paths through 41 blocks.
std::vector<uint8_t> SharedChainBlock(int levels)
{
    // Appends a 32-bit number with its lowest byte first.
    auto u32 = [](std::vector<uint8_t>* out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out->push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // A block is a count, then one offset for each entry, then the entries: type, name ending in
    // 0, value. Offsets count from the start of their own block, so a finished block can be copied
    // into another unchanged. Here the single entry begins at 4 + 4 = 8.
    std::vector<uint8_t> block;  // the innermost: one frame index, 0
    u32(&block, 1);
    u32(&block, 8);
    u32(&block, kParamInt);
    block.push_back(0);
    u32(&block, 0);
    for (int level = 0; level < levels; ++level) {
        std::vector<uint8_t> outer;
        u32(&outer, 2);
        // Both offsets point at the same entry, which holds the inner block once. Each level thus
        // adds only 17 bytes but doubles the number of paths.
        u32(&outer, 12);
        u32(&outer, 12);
        u32(&outer, kParamBlock);
        outer.push_back(0);
        outer.insert(outer.end(), block.begin(), block.end());
        block = outer;
    }
    std::vector<uint8_t> root;
    u32(&root, 2);
    u32(&root, 12);
    // The entry for N takes 10 bytes: 4 for the type, 2 for the name and its 0, 4 for the value.
    // The nested block's entry starts right after it.
    u32(&root, 12 + 10);
    u32(&root, kParamInt);
    root.insert(root.end(), {'N', 0});
    u32(&root, 1);
    u32(&root, kParamBlock);
    root.push_back(0);
    root.insert(root.end(), block.begin(), block.end());
    return root;
}

// The child exits with 0 only if the load returns with its one frame. A fatal exit has another
// code and the alarm ends the child by a signal, so both fail the test.
TEST_F(SpritesDeathTest, SharedBlocksAreCheckedOnce)
{
    const std::vector<uint8_t> block = SharedChainBlock(40);
    const std::vector<uint8_t> pixels = Strip(1);
    iw::PngOptions options;
    options.anim = block.data();
    options.animSize = block.size();
    ASSERT_TRUE(iw::WritePngFile(PathOf("deep.png"), 4, 2, 4, pixels.data(), options));
    // Walking every path would take hours; the alarm ends a run that does.
    EXPECT_EXIT(
        {
            alarm(20);
            Sprite sprite;
            sprite.Load("deep", true);
            std::exit(sprite.frames.count == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
