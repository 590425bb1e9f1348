/*
 * Writes small picture files into a test folder, loads them through the game's image readers and
 * compares pixels, alpha, colour key and flags with the source bytes. The display pixel format
 * decides the format of the loaded surface, so tests that depend on it set it before loading. Load
 * takes a name without extension and tries several file types, while the type's own loader is
 * called where one reader alone is meant. Damaged files are made by patching bytes of a valid one:
 * some are refused with a false result, others end the process with a message, and the last test
 * checks those in child processes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <zlib.h>

#include "base/FatalCheck.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ImageFiles.h"
#include "imagewriters/ImageWriters.h"
#include "platform/Files.h"
#include "support/image/ImageTestFolder.h"

using platform::PixelFormat;
namespace iw = imagewriters;

namespace {

const PixelFormat kFormats[] = {PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(),
                                PixelFormat::Bgrx32()};

// An RGBA test picture with every channel varying and alpha from 0 to 255.
std::vector<uint8_t> TestRgba(int w, int h)
{
    // Alpha rises evenly from 0 at the first pixel to 255 at the last; in a 5 x 3 picture pixel 7
    // gets 7 * 255 / 14 = 127. The divisor is w * h - 1, so the picture needs at least two pixels.
    // The colour sums may pass 255 and wrap in the cast.
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
            q[0] = static_cast<uint8_t>(x * 37 + y * 11);
            q[1] = static_cast<uint8_t>(x * 5 + y * 71);
            q[2] = static_cast<uint8_t>(255 - x * 13);
            q[3] = static_cast<uint8_t>((x + y * w) * 255 / (w * h - 1));
        }
    return p;
}

// Expects whole pixels of four bytes, since it reads three bytes at each step of four.
std::vector<uint8_t> DropAlpha(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The surface's pixel for an RGB colour as the PNG reader stores it: each channel truncated.
uint32_t Truncated(const Image& image, const uint8_t* rgb)
{
    // PixelBgr lists blue first, so the RGB bytes go in reversed.
    return PixelValue(LayoutOf(image.surface->Format()), PixelBgr{rgb[2], rgb[1], rgb[0]});
}

// Both suites use the same fixture. GoogleTest runs suites whose names end in DeathTest before the
// others, which is why the exit tests have a name of their own.
class ImageFiles : public ImageTestFolder {};
using ImageFilesDeathTest = ImageFiles;

}  // namespace

TEST_F(ImageFiles, RgbaPngKeepsItsAnimBlockAndAlphaInEveryFormat)
{
    const int w = 5, h = 3;
    const std::vector<uint8_t> rgba = TestRgba(w, h);
    // The zeros inside the block and the 0xFF at its end show that it is carried by length and not
    // as a string.
    const uint8_t block[] = {1, 0, 0, 0, 8, 0, 0, 0, 0, 'N', 0, 0xFF};
    iw::PngOptions options;
    options.anim = block;
    options.animSize = sizeof(block);
    ASSERT_TRUE(iw::WritePngFile(PathOf("strip.png"), w, h, 4, rgba.data(), options));
    options.interlaced = true;
    ASSERT_TRUE(iw::WritePngFile(PathOf("laced.png"), w, h, 4, rgba.data(), options));
    for (const PixelFormat& format : kFormats) {
        for (const char* file : {"strip.png", "laced.png"}) {
            SetDisplayPixelFormat(format);
            Image image;
            uint8_t* got = nullptr;
            uint32_t size = 0;
            // Starts as true, so the check for false below proves that the loader wrote it.
            bool hasKey = true;
            ASSERT_TRUE(LoadPngAnim(&image, GamePath(file).c_str(), &got, &size, &hasKey, nullptr));
            ASSERT_EQ(size, sizeof(block));
            EXPECT_EQ(std::vector<uint8_t>(got, got + size), std::vector<uint8_t>(block, block + sizeof(block)));
            // The block is handed over to the caller, who frees it as an array.
            delete[] got;
            EXPECT_FALSE(hasKey);
            ASSERT_EQ(image.surface->Format(), format);
            ASSERT_NE(image.alpha, nullptr);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = &rgba[(y * w + x) * 4];
                    EXPECT_EQ(image.surface->GetPixel(x, y), Truncated(image, p));
                    EXPECT_EQ(image.alpha[y * w + x], p[3]);
                }
        }
    }
}

// Chunks the game does not know, ancillary or critical, are passed over without a word.
TEST_F(ImageFiles, OtherUnknownChunksAreSkipped)
{
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    ASSERT_TRUE(iw::WritePngFile(PathOf("chunks.png"), 2, 1, 3, rgb));
    std::vector<uint8_t> png = ReadAll(PathOf("chunks.png"));
    // In PNG the case of the first letter tells the kind of chunk: lower case is ancillary, upper
    // case critical. A strict reader would stop at the second.
    for (const char* name : {"quLl", "QULL"}) {
        // Length 3, the name, the payload 1 2 3.
        std::vector<uint8_t> chunk = {0, 0, 0, 3, static_cast<uint8_t>(name[0]), static_cast<uint8_t>(name[1]),
                                      static_cast<uint8_t>(name[2]), static_cast<uint8_t>(name[3]), 1, 2, 3};
        // The checksum covers the name and the payload, 4 + 3 bytes, but not the length field. It
        // is appended with the high byte first, as PNG stores its numbers.
        const uint32_t crc = crc32(0, chunk.data() + 4, 7);
        for (int i = 0; i < 4; ++i)
            chunk.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
        // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so the next chunk
        // begins at 33.
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the header chunk
    }
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("chunks.png"), png));
    Image image;
    // Neither output starts empty, so the checks below prove that a file without the block resets
    // both.
    uint8_t* block = reinterpret_cast<uint8_t*>(1);
    uint32_t size = 7;
    ASSERT_TRUE(LoadPngAnim(&image, GamePath("chunks.png").c_str(), &block, &size, nullptr, nullptr));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(image.surface->GetPixel(1, 0), Truncated(image, rgb + 3));
}

TEST_F(ImageFiles, TransparentColourBecomesTheColourKey)
{
    // The outer pixels have the transparent colour and the middle one does not, so one draw shows
    // both a skipped pixel and a copied one.
    const uint8_t rgb[] = {255, 0, 255, 10, 200, 30, 255, 0, 255};
    iw::PngOptions options;
    options.hasTransparentColor = true;
    options.transparent[0] = 255;
    options.transparent[2] = 255;
    ASSERT_TRUE(iw::WritePngFile(PathOf("keyed.png"), 3, 1, 3, rgb, options));
    for (const PixelFormat& format : kFormats) {
        SetDisplayPixelFormat(format);
        Image image;
        bool hasKey = false;
        uint32_t key = 0;
        ASSERT_TRUE(LoadPngAnim(&image, GamePath("keyed.png").c_str(), nullptr, nullptr, &hasKey, &key));
        EXPECT_TRUE(hasKey);
        EXPECT_EQ(key, MakeColor(255, 0, 255));
        // A transparent colour is kept as a key on the surface, and no alpha plane is made for it.
        EXPECT_EQ(image.alpha, nullptr);
        ASSERT_TRUE(image.surface->HasColorKey());
        platform::Surface* target = new platform::Surface(3, 1, format);
        // Skipped pixels keep this 0, while the keyed colour itself would not read as 0 in any of
        // the formats.
        target->Fill(nullptr, 0);
        DrawImage(target, &image, 0, 0, nullptr);
        EXPECT_EQ(target->GetPixel(0, 0), 0u);
        EXPECT_EQ(target->GetPixel(1, 0), image.surface->GetPixel(1, 0));
        EXPECT_EQ(target->GetPixel(2, 0), 0u);
        target->Release();
    }
}

TEST_F(ImageFiles, JpegGivesColoursOrAnAlphaOnlyPicture)
{
    const int w = 16, h = 8;
    std::vector<uint8_t> rgb(w * h * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 100;
        rgb[i + 2] = 50;
    }
    std::vector<uint8_t> grey(w * h, 77);
    ASSERT_TRUE(iw::WriteJpegFile(PathOf("photo.jpg"), w, h, 3, rgb.data(), 95));
    // A JPEG with a single channel is loaded as alpha alone, without a surface.
    ASSERT_TRUE(iw::WriteJpegFile(PathOf("mask.jpg"), w, h, 1, grey.data(), 95));
    for (const PixelFormat& format : kFormats) {
        SetDisplayPixelFormat(format);
        Image photo;
        ASSERT_TRUE(photo.Load("photo"));
        ASSERT_NE(photo.surface, nullptr);
        // Reads the sixth pixel of the fourth row straight from memory, so the offset is in bytes
        // and depends on the format.
        const PixelBgr c = ReadPixel(LayoutOf(format), photo.surface->Row(3) + 5 * format.BytesPerPixel());
        // The tolerance has to cover both the JPEG loss and the reduction to 5 bits, whose steps
        // are 8 apart.
        EXPECT_NEAR(c.red, 200, 10);
        EXPECT_NEAR(c.green, 100, 10);
        EXPECT_NEAR(c.blue, 50, 10);
    }
    Image mask;
    ASSERT_TRUE(mask.Load("mask"));
    EXPECT_EQ(mask.flags, 0u);
    EXPECT_EQ(mask.surface, nullptr);
    ASSERT_NE(mask.alpha, nullptr);
    EXPECT_EQ(mask.width, w);
    EXPECT_NEAR(mask.alpha[w * h - 1], 77, 2);
}

// On a 16-bit display a flat JPEG colour between two 5-bit steps comes out as a mix of both.
TEST_F(ImageFiles, SixteenBitDisplayDithersJpegAndTruncatesPng)
{
    // 100 / 8 = 12.5 lies between the steps 12 and 13. The dithered JPEG must contain both, while
    // the PNG cuts each pixel to 12. The test sets no display format itself and needs a 16-bit one
    // to be in force.
    const int w = 16, h = 4;
    std::vector<uint8_t> rgb(w * h * 3, 100);
    ASSERT_TRUE(iw::WriteJpegFile(PathOf("flat.jpg"), w, h, 3, rgb.data(), 100));
    ASSERT_TRUE(iw::WritePngFile(PathOf("flat.png"), w, h, 3, rgb.data()));
    Image jpeg;
    ASSERT_TRUE(jpeg.LoadJpg("flat"));
    int low = 0, high = 0;
    for (int x = 0; x < w; ++x) {
        // The lowest five bits hold blue in 5-6-5 as well as in 5-5-5.
        const int blue = jpeg.surface->GetPixel(x, 1) & 0x1F;
        low += blue == 12;
        high += blue == 13;
    }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
    Image png;
    ASSERT_TRUE(png.LoadPngNamed("flat"));
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(png.surface->GetPixel(x, 1) & 0x1F, 12u);
}

TEST_F(ImageFiles, TgaFromEitherOriginGivesTheSamePicture)
{
    const int w = 4, h = 3;
    const std::vector<uint8_t> rgba = TestRgba(w, h);
    // The last argument selects the origin. The rows are stored in opposite order, but row 0 must
    // be the upper one after loading either file.
    ASSERT_TRUE(iw::WriteTgaFile(PathOf("top.tga"), w, h, 4, rgba.data(), true));
    ASSERT_TRUE(iw::WriteTgaFile(PathOf("bottom.tga"), w, h, 4, rgba.data(), false));
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Image top, bottom;
    ASSERT_TRUE(top.LoadTga("top"));
    ASSERT_TRUE(bottom.LoadTga("bottom"));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // At 32 bits no channel loses bits, so the colours are compared exactly.
            const uint8_t* p = &rgba[(y * w + x) * 4];
            EXPECT_EQ(top.surface->GetPixel(x, y), Truncated(top, p));
            EXPECT_EQ(bottom.surface->GetPixel(x, y), Truncated(top, p));
            EXPECT_EQ(top.alpha[y * w + x], p[3]);
            EXPECT_EQ(bottom.alpha[y * w + x], p[3]);
        }
    // 8-bit greyscale: an alpha-only picture, upright from either origin.
    const uint8_t grey[] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(iw::WriteTgaFile(PathOf("gtop.tga"), 3, 2, 1, grey, true));
    ASSERT_TRUE(iw::WriteTgaFile(PathOf("gbottom.tga"), 3, 2, 1, grey, false));
    for (const char* name : {"gtop", "gbottom"}) {
        Image mask;
        ASSERT_TRUE(mask.Load(name));
        EXPECT_EQ(mask.surface, nullptr);
        ASSERT_NE(mask.alpha, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(mask.alpha, mask.alpha + 6), std::vector<uint8_t>(grey, grey + 6)) << name;
    }
}

TEST_F(ImageFiles, JpngJoinsAnExactAlphaPlaneToJpegColours)
{
    const int w = 8, h = 8;
    const std::vector<uint8_t> rgba = TestRgba(w, h);
    const std::vector<uint8_t> rgb = DropAlpha(rgba);
    std::vector<uint8_t> alpha;
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (size_t i = 3; i < rgba.size(); i += 4)
        alpha.push_back(rgba[i]);
    ASSERT_TRUE(iw::WriteJpngFile(PathOf("glow.jpng"), w, h, rgb.data(), alpha.data(), 95));
    SetDisplayPixelFormat(PixelFormat::Bgr24());
    Image image;
    ASSERT_TRUE(image.Load("glow"));
    ASSERT_NE(image.surface, nullptr);
    ASSERT_NE(image.alpha, nullptr);
    // Only alpha is compared exactly, because the colours pass through lossy JPEG compression.
    EXPECT_EQ(std::vector<uint8_t>(image.alpha, image.alpha + w * h), alpha);
}

TEST_F(ImageFiles, JpngWhosePlaneDoesNotMatchThePictureIsRejected)
{
    std::vector<uint8_t> rgb(8 * 8 * 3, 90);
    // The plane is 4 pixels wide and the colour picture 8, with equal heights, so the width alone
    // must cause the refusal.
    std::vector<uint8_t> alpha(4 * 8, 255);
    FILE* f = std::fopen(PathOf("odd.jpng").c_str(), "wb");
    // A jpng file is a greyscale PNG with the alpha, followed directly by a JPEG with the colours.
    // Both go into one stream in this order.
    ASSERT_TRUE(iw::WritePng(f, 4, 8, 1, alpha.data()));
    ASSERT_TRUE(iw::WriteJpeg(f, 8, 8, 3, rgb.data()));
    std::fclose(f);
    Image image;
    EXPECT_FALSE(image.LoadJpng("odd"));
    // The plane itself is readable, but a refused file must not leave half a picture behind.
    EXPECT_EQ(image.alpha, nullptr);
    EXPECT_FALSE(image.HasPixels());
}

TEST_F(ImageFiles, BmpLoadsAsAPlainSurface)
{
    // BMP rows are filled up to a multiple of four bytes: three 24-bit pixels take 9 bytes and are
    // stored in 12. A reader that ignored this would shift the second row.
    const int w = 3, h = 2;  // an odd width, so rows are padded
    const std::vector<uint8_t> rgb = DropAlpha(TestRgba(w, h));
    ASSERT_TRUE(iw::WriteBmpFile(PathOf("plain.bmp"), w, h, rgb.data()));
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Image image;
    ASSERT_TRUE(image.Load("plain"));
    ASSERT_NE(image.surface, nullptr);
    EXPECT_EQ(image.alpha, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(image.surface->GetPixel(x, y), Truncated(image, &rgb[(y * w + x) * 3]));
}

TEST_F(ImageFiles, ChainPrefersRunLengthOverPngAndGoesOnPastMissingFiles)
{
    const std::vector<uint8_t> rgba = TestRgba(4, 2);
    ASSERT_TRUE(iw::WriteRleFile(PathOf("both.rle"), 4, 2, rgba.data()));
    ASSERT_TRUE(iw::WritePngFile(PathOf("both.png"), 4, 2, 4, rgba.data()));
    ASSERT_TRUE(iw::WriteBmpFile(PathOf("last.bmp"), 4, 2, DropAlpha(rgba).data()));
    Image image;
    ASSERT_TRUE(image.Load("both"));
    EXPECT_TRUE(image.IsRle());
    // The same Image is loaded again, so the flags must no longer show the run-length picture from
    // before.
    ASSERT_TRUE(image.Load("last"));
    EXPECT_EQ(image.flags, kImageSurface);
    // A failed load does not keep the earlier picture either: the image is empty afterwards.
    EXPECT_FALSE(image.Load("nothing"));
    EXPECT_FALSE(image.HasPixels());
}

TEST_F(ImageFiles, LocalizedPicturesComeFromTheLanguageFolder)
{
    std::filesystem::create_directory(PathOf("rus"));
    const uint8_t rgb[] = {1, 2, 3};
    ASSERT_TRUE(iw::WritePngFile(PathOf("rus/Title.png"), 1, 1, 3, rgb));
    Image image;
    // The name is given without a folder, and the only Title picture written lies in the
    // subfolder.
    ASSERT_TRUE(image.LoadLocalized("Title"));
    EXPECT_NE(image.surface, nullptr);
}

TEST_F(ImageFiles, SavedThumbnailReadsBackFromTheSameStream)
{
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Image shot;
    ASSERT_TRUE(shot.CreateSurface(6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            shot.surface->SetPixel(x, y, MakeColor(x * 40, y * 60, 200) & 0xFFFFFF);
    FILE* f = std::fopen(PathOf("game.sav").c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    // The text on both sides stands for other data in the file. It shows that the picture may
    // start in the middle of a stream and that reading ends exactly behind it.
    std::fputs("head", f);
    ASSERT_TRUE(SaveSurfacePng(shot.surface, f));
    std::fputs("tail", f);
    // Moves back to the first byte of the PNG, behind the four letters. C also requires a
    // repositioning or flush between writing and reading on one stream.
    std::fseek(f, 4, SEEK_SET);
    Image back;
    ASSERT_TRUE(LoadPngStream(&back, f));
    // The fifth byte stays 0 and ends the string for the comparison.
    char tail[5] = {};
    EXPECT_EQ(std::fread(tail, 1, 4, f), 4u);
    EXPECT_STREQ(tail, "tail");
    std::fclose(f);
    ASSERT_NE(back.surface, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(back.surface->GetPixel(x, y), shot.surface->GetPixel(x, y));
    EXPECT_FALSE(SavePng(f, 2, 2, nullptr, 2));
}

// Broken files that are no PNG or JPEG are refused like missing ones; the chain then ends in
// the usual message.
TEST_F(ImageFiles, MalformedFilesAreRejectedLikeMissingOnes)
{
    const std::vector<uint8_t> rgba = TestRgba(4, 4);
    ASSERT_TRUE(iw::WriteTgaFile(PathOf("cut.tga"), 4, 4, 4, rgba.data(), true));
    std::vector<uint8_t> tga = ReadAll(PathOf("cut.tga"));
    // One missing byte is enough: the pixel data no longer fills the size that the header states.
    tga.resize(tga.size() - 1);
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("cut.tga"), tga));
    std::vector<uint8_t> huge = ReadAll(PathOf("cut.tga"));
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("huge.tga"), huge));
    std::vector<uint8_t> packed = ReadAll(PathOf("cut.tga"));
    packed[2] = 10;  // run-length TGA
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("packed.tga"), packed));

    ASSERT_TRUE(iw::WriteBmpFile(PathOf("cut.bmp"), 4, 4, DropAlpha(rgba).data()));
    std::vector<uint8_t> bmp = ReadAll(PathOf("cut.bmp"));
    bmp.resize(bmp.size() - 5);
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("cut.bmp"), bmp));
    // The width is stored with the low byte first from offset 18, so these three bytes make it
    // 0x7F7F7F, over eight million pixels.
    bmp[18] = bmp[19] = bmp[20] = 0x7F;  // an absurd width
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("wide.bmp"), bmp));

    // A PNG whose header claims a picture far beyond any surface.
    ASSERT_TRUE(iw::WritePngFile(PathOf("wide.png"), 1, 1, 3, rgba.data()));
    std::vector<uint8_t> png = ReadAll(PathOf("wide.png"));
    // PNG stores the width with the high byte first at offsets 16 to 19: 0x9C40 is 40000.
    png[16] = 0;
    png[17] = 0;
    png[18] = 0x9C;  // 40000 pixels wide
    png[19] = 0x40;
    // The header checksum covers the name and 13 data bytes from offset 12 and is stored at 29. It
    // is computed anew so that the size is the reason for the refusal and not a wrong checksum.
    const uint32_t crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("wide.png"), png));

    // Two of the names stand for two files each, cut for a TGA and a BMP, wide for a BMP and a
    // PNG. Load must refuse both before it returns false.
    for (const char* name : {"cut", "huge", "packed", "wide"}) {
        Image image;
        EXPECT_FALSE(image.Load(name)) << name;
        EXPECT_FALSE(image.HasPixels()) << name;
        EXPECT_EQ(image.alpha, nullptr) << name;
    }
}

TEST_F(ImageFilesDeathTest, BrokenPngAndJpegEndWithTheirOwnMessages)
{
    const std::vector<uint8_t> rgba = TestRgba(16, 16);
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("fake.png"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'}));
    ASSERT_TRUE(iw::WritePngFile(PathOf("cut.png"), 16, 16, 4, rgba.data()));
    std::vector<uint8_t> png = ReadAll(PathOf("cut.png"));
    // The end chunk takes 12 bytes and the checksum before it 4, so removing 30 reaches 14 bytes
    // into the compressed data.
    png.resize(png.size() - 30);  // into the image data
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("cut.png"), png));
    // A greyscale PNG is not taken as an alpha-only picture, unlike a greyscale JPEG or TGA; it
    // ends with a message of its own.
    const uint8_t grey[4] = {1, 2, 3, 4};
    ASSERT_TRUE(iw::WritePngFile(PathOf("grey.png"), 2, 2, 1, grey));
    ASSERT_TRUE(iw::WriteJpegFile(PathOf("bad.jpg"), 16, 16, 3, DropAlpha(rgba).data()));
    std::vector<uint8_t> jpeg = ReadAll(PathOf("bad.jpg"));
    // The first two bytes remain, so the file still begins like a JPEG and fails only at what
    // follows.
    for (size_t i = 2; i < 40; ++i)
        jpeg[i] = 0x55;  // the markers after the start of image
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("bad.jpg"), jpeg));
    // The cut PNG serves as the first part of a jpng, so reading fails in the alpha plane before
    // any JPEG data is needed.
    std::vector<uint8_t> jpng = ReadAll(PathOf("cut.png"));
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("bad.jpng"), jpng));
    // A text chunk after the header that announces about a gigabyte in a file of 86 bytes: refused
    // before the library allocates it.
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("vast.png"),
                                   {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 'I', 'H', 'D', 'R', 0,
                                    0, 0, 9, 0, 0, 0, 7, 8, 0, 0, 0, 0, 0xff, 0xf0, '8', 0xbc, '<', 0, 0, 0, 't', 'E',
                                    'X', 't', 0x18, 'I', 'D', 'A', 'T', 8, 0x99, 'c', 'd', '`', 0x81, 2, 'F', 'U',
                                    0x18, 0x8b, 0x85, 'H', '.', 0xe3, '=', '(', 0x83, 0x15, 0, 'E', '0', 2, 0x8c, 'h',
                                    '3', '2', 'z', 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 'B', '`', 0x82}));

    // EXPECT_EXIT runs its statement in a child process and matches the error output there. The
    // image in this process stays unchanged and can serve all the checks.
    Image image;
    EXPECT_EXIT(image.Load("fake"), testing::ExitedWithCode(kFatalExitCode), "Invalid PNG file img[0-9]+.fake.png");
    EXPECT_EXIT(image.Load("cut"), testing::ExitedWithCode(kFatalExitCode), "Invalid PNG file img[0-9]+.cut.png");
    EXPECT_EXIT(image.Load("grey"), testing::ExitedWithCode(kFatalExitCode), "Not valid BitDepth");
    EXPECT_EXIT(image.Load("bad"), testing::ExitedWithCode(kFatalExitCode), "Invalid JPEG file img[0-9]+.bad.jpg");
    // Calls the reader directly, because Load meets bad.jpg under the same name and ends there.
    EXPECT_EXIT(image.LoadJpng("bad"), testing::ExitedWithCode(kFatalExitCode), "Invalid PNG file ");
    EXPECT_EXIT(image.Load("vast"), testing::ExitedWithCode(kFatalExitCode), "Invalid PNG file img[0-9]+.vast.png");
    EXPECT_EXIT(image.LoadChecked("missing"), testing::ExitedWithCode(kFatalExitCode), "Cannot load bitmap - missing");
    FILE* f = std::fopen(PathOf("fake.png").c_str(), "rb");
    // A stream has no file name, so the expected message holds only the general text.
    EXPECT_EXIT(LoadPngStream(&image, f), testing::ExitedWithCode(kFatalExitCode), "Invalid PNG file");
    std::fclose(f);
}
