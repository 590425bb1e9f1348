/*
 * Builds wave files in memory, byte by byte, and checks what WaveFile accepts, how much data it
 * reports and how reading proceeds. Chunk frames a body, Fmt and Riff build on it, and a declared
 * size can be given apart from the real one to make damaged files. The results go to OpenBytes;
 * one last test goes through a real file on disk instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WaveWriter.h"
#include "sound/WaveFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first whatever the host's byte order, as RIFF stores numbers: 22050 is 0x5622 and
// becomes 22 56 00 00.
void Put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One chunk: id, a declared size (the body's own size unless given) and the body, padded to
// an even length as RIFF wants.
Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1)
{
    Bytes out(id, id + 4);
    // Any negative value means the real size. The parameter is 64 bits wide so that 0xFFFFFFF0
    // still arrives as a positive number. The pad byte is not counted.
    Put32(out, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
    return out;
}

// The form type counts towards the RIFF size: with a 24-byte fmt chunk and a 16-byte data chunk
// the size is 4 + 24 + 16 = 44.
Bytes Riff(const std::vector<Bytes>& chunks, int64_t declared = -1, const char* form = "WAVE")
{
    Bytes body(form, form + 4);
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body, declared);
}

// Channels, align and bits get a zero high byte, so each must stay below 256. Tail is whatever
// follows the 16 fixed bytes: the extra count, low byte first, then the extra bytes.
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& tail = {})
{
    // Stereo at 16 bits gives 4; mono at 4 bits rounds down to 0, which makes the byte rate 0 too.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    Bytes out;
    out.push_back(static_cast<uint8_t>(tag));
    out.push_back(static_cast<uint8_t>(tag >> 8));
    out.push_back(static_cast<uint8_t>(channels));
    out.push_back(0);
    Put32(out, rate);
    Put32(out, rate * align);
    out.push_back(static_cast<uint8_t>(align));
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(bits));
    out.push_back(0);
    out.insert(out.end(), tail.begin(), tail.end());
    return Chunk("fmt ", out);
}

const Bytes kPcmFormat = Fmt(1, 2, 22050, 16);
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

// A row of the table below; dataBytes is compared only when opens is true.
struct Case {
    const char* what;
    Bytes file;
    bool opens;
    uint32_t dataBytes;
};

}  // namespace

TEST(WaveFile, CraftedFiles)
{
    Bytes longData = Chunk("data", kSamples, 1000000);  // declares far more than the file holds
    // The declared size runs past the end of the file, so the data chunk placed after this one is
    // swallowed as part of its body.
    Bytes hugeJunk = Chunk("junk", {9, 9}, 0xFFFFFFF0u);
    // Sizes too large are cut to what is there, while a RIFF size that is too small wins over the
    // file: 4 + 24 + 8 + 3 leaves 3 of the 8 data bytes. In the extra bytes case the count says 40
    // but only 2 bytes follow.
    const Case cases[] = {
        {"plain PCM", Riff({kPcmFormat, Chunk("data", kSamples)}), true, 8},
        {"data after another chunk", Riff({kPcmFormat, Chunk("LIST", {1, 2, 3}), Chunk("data", kSamples)}), true, 8},
        {"data before fmt", Riff({Chunk("data", kSamples), kPcmFormat}), true, 8},
        {"data size beyond the file", Riff({kPcmFormat, longData}), true, 8},
        {"RIFF size beyond the file", Riff({kPcmFormat, Chunk("data", kSamples)}, 1 << 30), true, 8},
        {"RIFF size cuts the data", Riff({kPcmFormat, Chunk("data", kSamples)}, 4 + 24 + 8 + 3), true, 3},
        {"empty data", Riff({kPcmFormat, Chunk("data", {})}), true, 0},
        {"not RIFF", [] { Bytes b = Riff({kPcmFormat, Chunk("data", kSamples)}); b[0] = 'X'; return b; }(), false, 0},
        {"not WAVE", Riff({kPcmFormat, Chunk("data", kSamples)}, -1, "AVI "), false, 0},
        {"too short", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}, false, 0},
        {"RIFF size below the form type", Riff({kPcmFormat, Chunk("data", kSamples)}, 2), false, 0},
        {"no fmt", Riff({Chunk("data", kSamples)}), false, 0},
        {"fmt shorter than 16", Riff({Chunk("fmt ", Bytes(14, 1)), Chunk("data", kSamples)}), false, 0},
        {"no data", Riff({kPcmFormat}), false, 0},
        {"a chunk claiming the rest hides data", Riff({kPcmFormat, hugeJunk, Chunk("data", kSamples)}), false, 0},
        {"extra bytes beyond fmt", Riff({Fmt(2, 1, 22050, 4, {40, 0, 1, 2}), Chunk("data", kSamples)}), false, 0},
        {"non-PCM without its count", Riff({Fmt(2, 1, 22050, 4), Chunk("data", kSamples)}), false, 0},
    };
    for (const Case& c : cases) {
        WaveFile wave;
        const SoundResult result = wave.OpenBytes(c.file);
        EXPECT_EQ(result, c.opens ? kSoundOk : kSoundFail) << c.what;
        if (c.opens) {
            EXPECT_EQ(wave.DataLeft(), c.dataBytes) << c.what;
            ASSERT_NE(wave.Format(), nullptr);
            EXPECT_EQ(wave.Format()->samplesPerSec, 22050u) << c.what;
        }
    }
}

// The count says 7 with no bytes behind it, which is refused for other formats; for PCM it must be
// ignored.
TEST(WaveFile, PcmWithAnExtraCountReadsAsPcmWithNone)
{
    WaveFile wave;
    ASSERT_EQ(wave.OpenBytes(Riff({Fmt(1, 1, 8000, 8, {7, 0}), Chunk("data", kSamples)})), kSoundOk);
    EXPECT_EQ(wave.Format()->formatTag, kWaveFormatPcm);
    EXPECT_EQ(wave.Format()->extraSize, 0);
    EXPECT_TRUE(wave.Format()->extra.empty());
}

// The fmt body is 16 + 5 = 21 bytes, so a pad byte follows that the reader must step over to find
// the data chunk.
TEST(WaveFile, OtherFormatsKeepTheirExtraBytes)
{
    WaveFile wave;
    ASSERT_EQ(wave.OpenBytes(Riff({Fmt(2, 1, 22050, 4, {3, 0, 0xA, 0xB, 0xC}), Chunk("data", kSamples)})), kSoundOk);
    EXPECT_EQ(wave.Format()->formatTag, 2);
    EXPECT_EQ(wave.Format()->extraSize, 3);
    EXPECT_EQ(wave.Format()->extra, (Bytes{0xA, 0xB, 0xC}));
}

// Reading at the end is still a success, and only the count tells: 3, then the remaining 5 of 8,
// then 0.
TEST(WaveFile, ReadsNoMoreThanTheDataHoldsAndRewinds)
{
    WaveFile wave;
    ASSERT_EQ(wave.OpenBytes(Riff({kPcmFormat, Chunk("data", kSamples)})), kSoundOk);
    uint8_t buffer[32] = {};
    uint32_t got = 0;
    EXPECT_EQ(wave.Read(3, buffer, &got), kSoundOk);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(wave.Read(32, buffer, &got), kSoundOk);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(wave.Read(32, buffer, &got), kSoundOk);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(wave.Rewind(), kSoundOk);
    EXPECT_EQ(wave.DataLeft(), 8u);
}

TEST(WaveFile, OpensAFileByItsGamePath)
{
    char pattern[] = "/tmp/quellora-wave-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const int16_t samples[] = {100, -100, 200, -200};
    ASSERT_TRUE(audiowriters::WriteWaveFile(folder + "/Click.wav", samples, 2, 2, 44100));
    WaveFile wave;
    // Backslashes and another letter case, as the game's data names them.
    const std::string gamePath = folder + "\\click.WAV";
    EXPECT_EQ(wave.Open(gamePath.c_str()), kSoundOk);
    EXPECT_EQ(wave.DataLeft(), 8u);
    EXPECT_EQ(wave.Format()->channels, 2);
    // A failed open must also drop the format of the file opened before it.
    EXPECT_EQ(wave.Open((folder + "/missing.wav").c_str()), kSoundFail);
    EXPECT_EQ(wave.Format(), nullptr);
    std::remove((folder + "/Click.wav").c_str());
    rmdir(folder.c_str());
}
