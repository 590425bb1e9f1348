// The built demo data folder holds every file the engine's start-up and opening name, and each
// loads: parameter trees through the game's own reader, fonts through the font loader, pictures
// and the cursor sprite through the picture loaders, waves by their headers, the menu music
// through the Musepack decoder. The tests run inside the data folder, as the game does.

#include "base/ParamTree.h"
#include "draw/BitmapFont.h"
#include "image/Image.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "platform/Files.h"
#include "quest/files/QuestFile.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>
#include <mpc/mpcdec.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A game path ("bmp\Logo.png") as this system opens it from the data folder.
std::string DataPath(const std::string& gamePath)
{
    return platform::NativePath(gamePath.c_str());
}

// A file that can't be opened gives an empty vector, just as an empty file does, so a caller that
// indexes the bytes has to check the size first.
std::vector<uint8_t> ReadData(const std::string& gamePath)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(DataPath(gamePath).c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t buffer[65536];
    // The file is taken in blocks until fread returns 0, at the end or on a read error. A file of
    // 100000 bytes arrives as 65536 and then 34464, and only the n bytes really read are appended.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// Least significant byte first: 10 01 00 00 (hex) gives 0x110, which is 272. The last byte is
// widened before its shift because a uint8_t promotes to int, where 0x80 or more shifted by 24
// would not fit. The caller makes sure that at + 3 lies inside the vector.
uint32_t U32le(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// A loaded tree that stays alive for the test.
struct Tree {
    // The bytes are checked as a parameter tree before they are viewed as one. A missing, empty or
    // malformed file leaves root null, so a test asserts root before using the tree.
    explicit Tree(const std::string& gamePath) : bytes(ReadData(gamePath))
    {
        if (!bytes.empty() && IsValidParamTree(bytes.data(), bytes.size()))
            root = reinterpret_cast<const ParamBlock*>(bytes.data());
    }
    std::vector<uint8_t> bytes;
    // Points into bytes and owns nothing. It is valid as long as this Tree lives and bytes isn't
    // changed; a copied Tree would still point into the buffer of the one it was copied from.
    const ParamBlock* root = nullptr;
};

// A message file and the puzzle list whose text indices refer to it. The two belong together: an
// index is checked against the message file of the same row.
struct TextsOfLevel {
    const char* messages;
    const char* puzzles;
};

const TextsOfLevel kTextFiles[] = {
    {"message.dat", "rotate.dat"},
    {"message_beginner.dat", "rotate_beginner.dat"},
    {"message_e.dat", "rotate_e.dat"},
    {"message_beginner_e.dat", "rotate_beginner_e.dat"},
};

class DemoData : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to open
        // relative paths from the wrong folder.
        ASSERT_TRUE(data_.Enter());
    }

private:
    DataFolder data_;
};

}  // namespace

TEST_F(DemoData, ConfigHoldsTheWheelAndWolfSettings)
{
    Tree config("config.dat");
    ASSERT_NE(config.root, nullptr);
    const OneParam* circle = FindParam(config.root, "circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Type(), kParamBlock);
    // The fallback differs from the expected value, so a missing key fails here instead of passing
    // as 0. The loop below works the same way: its fallback of -1 can't pass the check for more
    // than 0.
    EXPECT_EQ(ParamInt(config.root, "circle.no_inertion", -1), 0);
    for (const char* key : {"circle.adda", "circle.no_inertion_adda", "circle.suba", "circle.space_stop"})
        EXPECT_GT(ParamFloat(config.root, key, -1.0f), 0.0f) << key;
    ASSERT_NE(FindParam(config.root, "MOVE_VOLK"), nullptr);
    EXPECT_EQ(FindParam(config.root, "MOVE_VOLK")->Type(), kParamInt);
}

TEST_F(DemoData, TextAndPuzzleFilesOfEveryLanguageAndLevel)
{
    // The first row of the table loads this same file again and is compared with itself; the other
    // three rows are the real comparison.
    Tree reference("message.dat");
    ASSERT_NE(reference.root, nullptr);
    for (const TextsOfLevel& files : kTextFiles) {
        SCOPED_TRACE(files.messages);
        Tree messages(files.messages);
        Tree puzzles(files.puzzles);
        ASSERT_NE(messages.root, nullptr);
        ASSERT_NE(puzzles.root, nullptr);
        // The same keys in the same order in all four, so message indices mean the same everywhere.
        ASSERT_EQ(messages.root->Count(), reference.root->Count());
        // The counts were asserted equal just above, so index i is in range in both trees.
        for (int i = 0; i < messages.root->Count(); ++i)
            EXPECT_STREQ(messages.root->Entry(i)->Name(), reference.root->Entry(i)->Name());
        for (int i = 0; i < messages.root->Count(); ++i) {
            const uint32_t type = messages.root->Entry(i)->Type();
            EXPECT_TRUE(type == kParamString || type == kParamBlock) << messages.root->Entry(i)->Name();
        }
        // An empty list would pass the loop below without checking anything, so it is ruled out
        // first.
        ASSERT_GT(puzzles.root->Count(), 0);
        for (int i = 0; i < puzzles.root->Count(); ++i) {
            const OneParam* puzzle = puzzles.root->Entry(i);
            ASSERT_EQ(puzzle->Type(), kParamBlock) << puzzle->Name();
            const ParamBlock* block = puzzle->MustParamBlock();
            // A puzzle without "type_ring" counts as kind 0. The kinds run from 0 to 10, eleven in
            // all. The text indices below are checked only against the upper end: a missing key
            // reads as -1, which is less than any count, so a puzzle may leave a text out.
            const int32_t kind = ParamInt(block, "type_ring", 0);
            EXPECT_TRUE(kind >= 0 && kind <= 10) << puzzle->Name();
            // Every text index of the puzzle and its tasks points into the message file.
            for (const char* key : {"TEXT_GLOBAL", "TEXT_DESC"})
                EXPECT_LT(ParamInt(block, key, -1), messages.root->Count()) << puzzle->Name() << "." << key;
            // A puzzle can hold several entries named "task", so the block is walked by index and
            // the other entries are passed over. As with the puzzle's own texts, a missing task
            // text reads as -1 and passes.
            for (int t = 0; t < block->Count(); ++t) {
                if (std::strcmp(block->Entry(t)->Name(), "task") != 0)
                    continue;
                const ParamBlock* task = block->Entry(t)->MustParamBlock();
                for (const char* key : {"TEXTBEGIN", "TEXTSUB", "TEXTEND"})
                    EXPECT_LT(ParamInt(task, key, -1), messages.root->Count()) << puzzle->Name() << " task " << key;
            }
        }
    }
}

TEST_F(DemoData, SoundScriptNamesOnlyWavesThatExist)
{
    Tree script("wav\\script\\standart.dat");
    ASSERT_NE(script.root, nullptr);
    ASSERT_GT(script.root->Count(), 0);
    for (int i = 0; i < script.root->Count(); ++i) {
        const OneParam* sound = script.root->Entry(i);
        // A sound comes in two forms: a plain string naming one wave, or a block in which each
        // entry "s" names one. Both are gathered into this list so that the header checks are
        // written once; other entries of a block are ignored.
        std::vector<std::string> waves;
        if (sound->Type() == kParamString) {
            waves.push_back(sound->MustString());
        } else {
            ASSERT_EQ(sound->Type(), kParamBlock) << sound->Name();
            const ParamBlock* block = sound->MustParamBlock();
            for (int k = 0; k < block->Count(); ++k)
                if (std::strcmp(block->Entry(k)->Name(), "s") == 0) {
                    ASSERT_EQ(block->Entry(k)->Type(), kParamString) << sound->Name();
                    waves.push_back(block->Entry(k)->MustString());
                }
        }
        // Catches a block without an "s" entry, for which the loop below would have nothing to
        // check.
        EXPECT_FALSE(waves.empty()) << sound->Name();
        for (const std::string& wave : waves) {
            const std::vector<uint8_t> file = ReadData("wav\\eff\\" + wave + ".wav");
            // 44 bytes is the size of the plain RIFF/WAVE header. Every fixed offset read below
            // lies within it, the last being the length at bytes 40 to 43, so this has to stop the
            // test before they are read.
            ASSERT_GE(file.size(), 44u) << wave;
            EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0) << wave;
            EXPECT_EQ(std::memcmp(file.data() + 8, "WAVEfmt ", 8), 0) << wave;
            EXPECT_EQ(file[20] | file[21] << 8, 1) << wave << ": PCM";
            EXPECT_EQ(file[34] | file[35] << 8, 16) << wave << ": 16 bits";
            EXPECT_EQ(std::memcmp(file.data() + 36, "data", 4), 0) << wave;
            // The data chunk has to fill the rest of the file exactly, with no chunk after it and
            // nothing cut off: a file of 1044 bytes must state 1000.
            EXPECT_EQ(U32le(file, 40), file.size() - 44) << wave;
        }
    }
}

// Every door of the quest holds a puzzle of every list that takes real play (no background block
// that wins before the first kick), the doors span several kinds, and the sound of a solved door
// ("door_" and the puzzle's background name) is in the common script, which is in force on the map.
TEST_F(DemoData, EveryQuestDoorIsARealPuzzleWithItsDoorSound)
{
    QuestFileRecord quest;
    ASSERT_TRUE(ReadQuestFile(DataPath("ted\\quest.ted").c_str(), &quest));
    Tree sounds("wav\\script\\standart.dat");
    ASSERT_NE(sounds.root, nullptr);
    // Gathered over all doors and all four lists, and as a set, so a kind used by several doors
    // counts once.
    std::set<int32_t> kinds;
    int doors = 0;
    for (const RoomRecord& room : quest.rooms)
        for (const DoorRecord& door : room.doors) {
            if (door.puzzle.empty())
                continue;
            // Counted outside the loop over the lists, so a door adds one here although its puzzle
            // is looked up four times.
            ++doors;
            for (const TextsOfLevel& files : kTextFiles) {
                SCOPED_TRACE(std::string(files.puzzles) + " " + door.puzzle);
                Tree puzzles(files.puzzles);
                ASSERT_NE(puzzles.root, nullptr);
                // The door stores the puzzle by name, and that one name has to be found in the
                // list of every language and level.
                const OneParam* entry = FindParam(puzzles.root, door.puzzle.c_str());
                ASSERT_NE(entry, nullptr);
                const ParamBlock* block = entry->MustParamBlock();
                kinds.insert(ParamInt(block, "type_ring", 0));
                // Only an explicit 0 for "max_delete_cell" fails. A "taskfone" block without the
                // key reads as -1 and passes.
                for (int t = 0; t < block->Count(); ++t)
                    if (std::strcmp(block->Entry(t)->Name(), "taskfone") == 0)
                        EXPECT_NE(ParamInt(block->Entry(t)->MustParamBlock(), "max_delete_cell", -1), 0);
                std::string background = ParamString(block, "background", "f_metal\\metal");
                // Keeps what follows the last backslash: "f_metal\metal" becomes "metal", and the
                // sound looked up is "door_metal". A name without a backslash stays whole, because
                // find_last_of then returns npos and npos + 1 wraps round to 0.
                background = background.substr(background.find_last_of('\\') + 1);
                EXPECT_NE(FindParam(sounds.root, ("door_" + background).c_str()), nullptr) << background;
            }
        }
    EXPECT_GE(doors, 4);
    EXPECT_GE(kinds.size(), 3u);
}

TEST_F(DemoData, FontsLoadWithTheWindows1251Range)
{
    const struct {
        const char* path;
        int height;
    } fonts[] = {
        {"font\\Arial_18.font", 18},
        {"font\\Arial_24.font", 24},
        {"font\\info_panel.font", 17},
        {"font\\info_panel_smoll.font", 13},
    };
    for (const auto& f : fonts) {
        BitmapFont font;
        ASSERT_TRUE(font.Load(DataPath(f.path).c_str())) << f.path;
        // The first code is 32 and there are 224 glyphs, so the last code is 32 + 224 - 1 = 255
        // and the upper half of the code page, where the Cyrillic letters are, is covered.
        EXPECT_EQ(font.first, 32) << f.path;
        EXPECT_EQ(font.count, 224) << f.path;
        EXPECT_EQ(font.height, f.height) << f.path;
        // Latin and Cyrillic letters are drawn; the space is blank.
        for (int c : {int('A'), int('z'), 0xC0 /* А */, 0xFF /* я */, 0xA8 /* Ё */}) {
            // The codes are those of Windows-1251, turned into a position in the glyph table by
            // GlyphIndex. Summing the coverage of the whole cell tells a drawn glyph from one that
            // is present but blank.
            const GlyphEntry& g = font.glyphs[font.GlyphIndex(c)];
            int ink = 0;
            for (int i = 0; i < g.width * font.height; ++i)
                ink += g.coverage[i];
            EXPECT_GT(ink, 0) << f.path << " code " << c;
        }
        // The opposite check: one covered pixel in the space would leave a mark between words, so
        // the first one found ends the test.
        const GlyphEntry& space = font.glyphs[font.GlyphIndex(' ')];
        for (int i = 0; i < space.width * font.height; ++i)
            ASSERT_EQ(space.coverage[i], 0) << f.path;
    }
}

TEST_F(DemoData, OpeningPicturesLoad)
{
    SetImageFolder("bmp\\");
    const struct {
        const char* name;
        const char* language;  // null: not a language picture
        int width, height;
    } pictures[] = {
        {"Logo", nullptr, 800, 600},
        {"Studio-Logo", nullptr, 800, 600},
        {"Loading", "rus\\", 360, 90},
        {"Loading", "eng\\", 360, 90},
    };
    for (const auto& p : pictures) {
        Image image;
        // A row with a language goes through the localized loader after its folder is set, so the
        // two "Loading" rows load the same name from two folders. The other rows don't depend on
        // the language.
        if (p.language) {
            SetLanguageFolder(p.language);
            EXPECT_TRUE(image.LoadLocalized(p.name)) << p.language << p.name;
        } else {
            EXPECT_TRUE(image.LoadChecked(p.name)) << p.name;
        }
        EXPECT_TRUE(image.HasPixels()) << p.name;
        EXPECT_EQ(image.width, p.width) << p.name;
        EXPECT_EQ(image.height, p.height) << p.name;
    }
    // The language folder is set outside any object and outlives this test, so it is left at a
    // fixed value whichever row came last.
    SetLanguageFolder("rus\\");
}

TEST_F(DemoData, CursorIsAnAnimatedSpriteWithAlpha)
{
    Image strip;
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    bool hasKey = false;
    uint32_t key = 0;
    ASSERT_TRUE(LoadPngAnim(&strip, "bmp\\cursor.png", &block, &blockSize, &hasKey, &key));
    ASSERT_NE(block, nullptr);
    const ParamBlock* anim = CheckParamTree(block, blockSize, "bmp\\cursor.png");
    // The fallback 0 makes a block without "N" stop at the next assertion, before the divisions by
    // the frame count.
    const int frames = ParamInt(anim, "N", 0);
    ASSERT_GT(frames, 0);
    // The frames are stacked from top to bottom in one strip. The remainder has to be 0, or the
    // division below would round and could still give 32: a height of 100 with 3 frames gives 33,
    // but 98 gives 32.
    EXPECT_EQ(strip.height % frames, 0);
    EXPECT_EQ(strip.width, 32);
    EXPECT_EQ(strip.height / frames, 32);
    ASSERT_NE(strip.alpha, nullptr);
    // The tip of the arrow is the hot spot: opaque at the top-left, clear at the far corner.
    EXPECT_GT(strip.alpha[1 * strip.width + 1], 128);
    // The alpha plane is indexed as y * width + x, so this is pixel (31, 31), the last one of the
    // first 32 x 32 frame.
    EXPECT_EQ(strip.alpha[31 * strip.width + 31], 0);
    // Every unnamed frame index of the root animation names a frame of the strip.
    for (int i = 0; i < anim->Count(); ++i)
        if (anim->Entry(i)->Name()[0] == 0) {
            const int frame = anim->Entry(i)->MustInt();
            EXPECT_TRUE(frame >= 0 && frame < frames) << frame;
        }
    // The loader hands over the animation block as an array that the caller frees. The tree viewed
    // through anim lies in it, so it goes last.
    delete[] block;
}

TEST_F(DemoData, WolfBesideTheWheelHasEveryFrame)
{
    // The puzzle screen loads these whenever "MOVE_VOLK" of config.dat is on.
    auto loadList = [](const std::string& prefix, int first, int count) {
        // Taken from the first frame of the list and compared with the rest, so frames of one list
        // share a size while different lists may differ. An ASSERT inside the lambda leaves only
        // the lambda: the remaining lists are still loaded.
        int width = 0, height = 0;
        for (int i = first; i < first + count; ++i) {
            const std::string path = prefix + std::to_string(i) + ".rle";
            Image frame;
            ASSERT_TRUE(frame.LoadRle(path.c_str(), nullptr, nullptr)) << path;
            ASSERT_TRUE(frame.IsRle()) << path;
            if (i == first) {
                width = frame.width;
                height = frame.height;
            }
            EXPECT_EQ(frame.width, width) << path;
            EXPECT_EQ(frame.height, height) << path;
        }
    };
    // Five folders with two sides of 12 frames, left0 to left11 and right0 to right11, make 120
    // pictures. The two head lists below count from 1 and add 7 each.
    for (int folder = 1; folder <= 5; ++folder) {
        loadList("bmp\\volk\\" + std::to_string(folder) + "\\left", 0, 12);
        loadList("bmp\\volk\\" + std::to_string(folder) + "\\right", 0, 12);
    }
    loadList("bmp\\volk\\head", 1, 7);
    loadList("bmp\\volk\\HeadJoy", 1, 7);
}

TEST_F(DemoData, MenuMusicDecodes)
{
    const std::string path = DataPath("wav\\menu_theme.mp+");
    mpc_reader reader;
    // The reader is opened first because the demuxer reads through it. Both assertions have to
    // hold before the stream's details are asked for.
    ASSERT_EQ(mpc_reader_init_stdio(&reader, path.c_str()), MPC_STATUS_OK) << path;
    mpc_demux* demux = mpc_demux_init(&reader);
    ASSERT_NE(demux, nullptr);
    mpc_streaminfo info;
    mpc_demux_get_info(demux, &info);
    EXPECT_EQ(info.sample_freq, 44100u);
    EXPECT_EQ(info.channels, 2u);
    EXPECT_GT(mpc_streaminfo_get_length(&info), 10.0);
    MPC_SAMPLE_FORMAT samples[MPC_DECODER_BUFFER_LENGTH];
    mpc_frame_info frame;
    // The decoder writes its samples into memory that the caller provides, so the buffer is
    // attached before the first decode call.
    frame.buffer = samples;
    int frames = 0;
    // Stops at 100 frames, at an error, or at the end of the stream, which the decoder reports as
    // bits of -1 with an OK status. Without that last test the end would be counted as further
    // frames.
    while (frames < 100 && mpc_demux_decode(demux, &frame) == MPC_STATUS_OK && frame.bits != -1)
        ++frames;
    EXPECT_EQ(frames, 100);
    // Released in the reverse order of opening, since the demuxer holds on to the reader.
    mpc_demux_exit(demux);
    mpc_reader_exit_stdio(&reader);
}

TEST_F(DemoData, PuzzleSceneOfTheDemoBackgroundAndLayout)
{
    // What the puzzle set-up loads for "f_metal\metal" and "10_5": a JPEG of 800 x 600 RGB that
    // the shadows of every ring count match, alpha planes for the shadows and the arc, the side
    // pictures and the layout with its state pictures.
    SetImageFolder("bmp\\");
    uint8_t* rgb = nullptr;
    int width = 0, height = 0, components = 0;
    ASSERT_TRUE(DecodeJpegFile("bmp\\f_metal\\metal.jpg", &rgb, &width, &height, &components));
    // The decoder allocates the pixels and the caller frees them. Only the size and the component
    // count are checked here, so they can go at once.
    delete[] rgb;
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(components, 3);
    for (const char* name : {"Shadows\\01", "Shadows\\02", "Shadows\\03", "Shadows\\04", "Shadows\\05",
                             "Shadows\\Duga_shadow", "f_metal\\metal_duga"}) {
        Image picture;
        ASSERT_TRUE(picture.Load(name)) << name;
        EXPECT_NE(picture.alpha, nullptr) << name;
    }
    Image right, strip;
    ASSERT_TRUE(right.Load("f_metal\\metal_right"));
    EXPECT_GE(right.width, 266);  // the field copied back at (118, 91, 266, 529)
    EXPECT_EQ(right.height, 600);
    ASSERT_TRUE(strip.Load("f_metal\\metal_inf"));
    EXPECT_GE(strip.width, 782);  // the panel's area (16, 0, 782, 63) is blacked in it
    for (const char* name : {"10_5\\normal", "10_5\\target", "-1", "-3", "-5"}) {
        Image state;
        ASSERT_TRUE(state.Load(name)) << name;
        EXPECT_EQ(state.width, 512) << name;
        EXPECT_EQ(state.height, 512) << name;
    }
    const std::vector<uint8_t> ttl = ReadData("bmp\\10_5.ttl");
    ASSERT_GE(ttl.size(), 8u);
    bool layout = false;
    // The file is a chain of chunks, each with a header of two 32-bit numbers, type and body
    // length, and then the body. A chunk at 0 with a body of 12 bytes puts the next header at 20.
    // The loop condition ensures that a whole header is left to read.
    for (size_t at = 0; at + 8 <= ttl.size(); at += 8 + U32le(ttl, at + 4)) {
        // The body has to end inside the file too, so a wrong length stops the test here instead
        // of leading the walk past the end.
        ASSERT_LE(at + 8 + U32le(ttl, at + 4), ttl.size());
        if (U32le(ttl, at) == 100) {
            layout = true;
            EXPECT_EQ(U32le(ttl, at + 8), 10u);  // sectors
            EXPECT_EQ(U32le(ttl, at + 12), 6u);  // radii
            EXPECT_EQ(U32le(ttl, at + 16), 128u);
        }
    }
    // Fails when the chain held no chunk of type 100, in which case the checks inside the loop
    // never ran.
    EXPECT_TRUE(layout);
    Tree script("wav\\script\\metal.dat");
    EXPECT_NE(script.root, nullptr);
}

TEST_F(DemoData, EveryListedPuzzleHasAThumbnailAndEveryMenuBoardItsPictures)
{
    SetImageFolder("bmp\\");
    // Each thumbnail is its puzzle's own opening screen: puzzles of two kinds never share one
    // (two puzzles that differ only in their description may).
    std::map<std::vector<uint8_t>, int> kindOfPicture;
    for (const TextsOfLevel& files : kTextFiles) {
        Tree puzzles(files.puzzles);
        ASSERT_NE(puzzles.root, nullptr);
        for (int i = 0; i < puzzles.root->Count(); ++i) {
            // The thumbnail is found by the puzzle's entry name, so renaming a puzzle means
            // renaming its picture. The loader takes the name without folder or extension;
            // ReadData below needs both.
            const std::string name = std::string("shoot\\") + puzzles.root->Entry(i)->Name();
            Image thumbnail;
            EXPECT_TRUE(thumbnail.Load(name.c_str())) << files.puzzles << ": " << name;
            EXPECT_EQ(thumbnail.width, 114) << name;
            EXPECT_EQ(thumbnail.height, 85) << name;
            const int kind = ParamInt(puzzles.root->Entry(i)->MustParamBlock(), "type_ring", 0);
            // The whole file is the key. emplace leaves an existing entry alone, so seen->second
            // is the kind of the first puzzle with these bytes: if a puzzle of kind 0 came first,
            // the same picture for kind 3 compares 0 with 3 and fails. The map spans all four
            // lists, so the same puzzle in another language passes.
            const auto [seen, added] = kindOfPicture.emplace(ReadData("bmp\\" + name + ".png"), kind);
            EXPECT_EQ(seen->second, kind) << name << " looks like a puzzle of another kind";
        }
    }
    // The boards stand in the middle of the screen at x 157: 486 pixels wide.
    for (const char* language : {"rus\\", "eng\\"}) {
        SetLanguageFolder(language);
        for (const char* board : {"interface\\doska_param", "interface\\doska_newgame"}) {
            Image picture;
            EXPECT_TRUE(picture.LoadLocalized(board)) << language << board;
            EXPECT_EQ(picture.width, 486) << language << board;
        }
    }
    SetLanguageFolder("rus\\");
    for (const char* board : {"interface\\doska_load", "interface\\doska_fame", "interface\\doska_credits",
                              "interface\\doska_namelist"}) {
        Image picture;
        EXPECT_TRUE(picture.LoadChecked(board)) << board;
        EXPECT_EQ(picture.width, 486) << board;
    }
    // Seven buttons with three states each, 21 pictures. The slider arrows below have only two
    // states, under names of their own.
    for (const char* button : {"interface\\fame\\Beginner", "interface\\fame\\Master", "interface\\new\\beginner",
                               "interface\\new\\master", "interface\\trash", "interface\\up", "interface\\down"}) {
        for (const char* state : {"_up", "_select", "_down"}) {
            Image picture;
            EXPECT_TRUE(picture.Load((std::string(button) + state).c_str())) << button << state;
        }
    }
    for (const char* arrow : {"interface\\slider_left", "interface\\slider_right"}) {
        for (const char* state : {"_up_blink", "_select_blink"}) {
            Image picture;
            EXPECT_TRUE(picture.Load((std::string(arrow) + state).c_str())) << arrow << state;
        }
    }
    FILE* credits = platform::OpenFile("credits.txt", "r");
    ASSERT_NE(credits, nullptr);
    std::fclose(credits);
    credits = platform::OpenFile("credits_e.txt", "r");
    ASSERT_NE(credits, nullptr);
    std::fclose(credits);
}
