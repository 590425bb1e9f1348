/*
 * Checks a catalogue of sprites known by name: how it is read from and written to a quest file,
 * and how sprites are loaded from it. Read fills the entries with paths and derives their names
 * without loading an image; the first Get for a name loads its sprite, which the entry then keeps.
 * AnimationFromReference uses the catalogue's sprites to make an animation of one group. The
 * catalogue bytes are tested without image files, the loading with the demo data.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../files/ChunkBytes.h"
#include "base/ChunkFile.h"
#include "base/FatalCheck.h"
#include "image/ImageFolders.h"
#include "image/Sprite.h"
#include "quest/files/QuestFile.h"
#include "quest/objects/AnimationCatalogue.h"
#include "support/DataFolder.h"

namespace {

// The catalogue chunk a writer makes from the catalogue's paths.
std::string WrittenCatalogue(const AnimationCatalogue& catalogue)
{
    // The process id keeps test processes that run side by side from sharing the file.
    const std::string path = testing::TempDir() + "catalogue_" + std::to_string(getpid()) + ".ted";
    QuestFileRecord record;
    record.catalogue = catalogue.Write();
    {
        ChunkWriter writer(path.c_str());
        WriteCatalogue(&writer, record);
        EXPECT_TRUE(writer.Close());
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this line from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

void Read(const std::string& bytes, AnimationCatalogue* catalogue)
{
    QuestFileRecord record;
    EXPECT_TRUE(ReadQuestData(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &record));
    catalogue->Read(record.catalogue);
}

// A name is the path without its folders and extension: d:\art\door.spr gives door. The chunk
// written must equal the one read, so paths have to be kept whole, not rebuilt from names.
TEST(AnimationCatalogueTest, TheCatalogueGoesBackIntoASaveByteForByte)
{
    const std::string chunk = Chunk(kCatalogueChunk, Chunk(kCatalogueEntryChunk, TextBytes("wolf\\wolf.png")) +
                                                         Chunk(kCatalogueEntryChunk, TextBytes("d:\\art\\door.spr")) +
                                                         Chunk(kCatalogueEntryChunk, TextBytes("never\\asked")) +
                                                         Chunk(kCatalogueEntryChunk, TextBytes("\xC4\xE2\xE5\xF0\xFC.rle")));
    AnimationCatalogue catalogue;
    Read(chunk, &catalogue);
    ASSERT_EQ(catalogue.entries.count, 4);
    EXPECT_EQ(catalogue.entries[0]->name, "wolf");
    EXPECT_EQ(catalogue.entries[1]->name, "door");
    EXPECT_EQ(catalogue.entries[2]->name, "asked");
    EXPECT_EQ(catalogue.entries[3]->name, "\xC4\xE2\xE5\xF0\xFC");
    // Nothing is loaded until asked for, and everything is written back.
    for (const AnimationCatalogue::Entry* entry : catalogue.entries)
        EXPECT_EQ(entry->sprite, nullptr);
    EXPECT_EQ(WrittenCatalogue(catalogue), chunk);

    // An entry without a payload is an empty path; other sub-chunks are not entries.
    AnimationCatalogue odd;
    Read(Chunk(kCatalogueChunk, Chunk(kCatalogueEntryChunk, "") + Chunk(77, "x") + Chunk(kCatalogueEntryChunk, TextBytes("a\\b.png"))),
         &odd);
    ASSERT_EQ(odd.entries.count, 2);
    EXPECT_EQ(odd.entries[0]->path, "");
    EXPECT_EQ(odd.entries[1]->name, "b");
}

// The demo data's quest sprites, loaded as the quest screen does, under "ted\".
class DemoCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SetImageFolder("ted\\");
        // Two entries share the name wolf, and the last is there only to stay unasked.
        catalogue.Read({"wolf\\wolf.png", "theend\\eat.png", "other\\wolf.png", "missing\\never"});
    }
    // The image folder outlives the fixture, so it is set again for tests that run later in the
    // same process.
    void TearDown() override { SetImageFolder("bmp\\"); }

    DataFolder data_;
    AnimationCatalogue catalogue;
};

// Entry 0 answers for wolf, so the other wolf at entry 2 stays unloaded. A second Get returns the
// same sprite.
TEST_F(DemoCatalogueTest, ASpriteLoadsOnceOnFirstDemandAndTheFirstOfTwoNamesWins)
{
    Sprite* wolf = catalogue.Get("wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(catalogue.entries[0]->sprite, wolf);
    EXPECT_EQ(catalogue.entries[2]->sprite, nullptr);
    EXPECT_EQ(catalogue.Get("wolf"), wolf);
    EXPECT_EQ(catalogue.Get("Wolf"), nullptr);  // names match exactly
    EXPECT_EQ(catalogue.Get("nobody"), nullptr);
    EXPECT_GT(wolf->frames.count, 1);
    EXPECT_EQ(catalogue.entries[3]->sprite, nullptr);  // never asked: never loaded
}

TEST_F(DemoCatalogueTest, AReferenceNamesAGroupOfACatalogueSprite)
{
    // The caller owns the returned animation and deletes it; its sprite stays with the catalogue.
    SpriteAnimation* left = AnimationFromReference(&catalogue, "wolf.left");
    ASSERT_NE(left, nullptr);
    EXPECT_GE(left->pairs.count, 7);
    EXPECT_EQ(left->sprite, catalogue.Get("wolf"));
    delete left;
    // Without a group: the root animation; folders of the reference are ignored.
    SpriteAnimation* root = AnimationFromReference(&catalogue, "somewhere\\eat");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->sprite, catalogue.Get("eat"));
    EXPECT_GT(root->pairs.count, 4);
    delete root;
    // An unknown group of a known sprite gives null, whereas an unknown sprite ends the program.
    EXPECT_EQ(AnimationFromReference(&catalogue, "wolf.no_such_group"), nullptr);
    EXPECT_EQ(AnimationFromReference(&catalogue, ""), nullptr);
    EXPECT_EQ(AnimationFromReference(&catalogue, nullptr), nullptr);
}

TEST_F(DemoCatalogueTest, ANameTheCatalogueLacksIsFatal)
{
    // EXPECT_EXIT runs the call in a child process, so the fatal exit does not end the test run.
    // The message names only the part before the dot.
    EXPECT_EXIT(AnimationFromReference(&catalogue, "ghost.walk"), testing::ExitedWithCode(kFatalExitCode),
                "Sprite not in the catalogue: ghost");
    EXPECT_EXIT(catalogue.MustGet("ghost"), testing::ExitedWithCode(kFatalExitCode), "ghost");
}

}  // namespace
