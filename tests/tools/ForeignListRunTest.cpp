// A puzzle list written by someone else, outside the demo content: one puzzle of every
// "type_ring" with nothing but plain task values of its kind (everything else the defaults: the
// demo background and wheel layout), installed as the game's master list. Each is chosen on the
// free-play board in turn, plays, and is given up through the end-game question; the game ends
// normally, without a fatal check. The dumps are kept in <build>/tests/menu_run_dumps/foreign_list.

#include "GameRun.h"

#include "ParamCompiler.h"

namespace {

namespace fs = std::filesystem;

const char kForeignList[] =
    "n0 { type_ring = 0  task { type_task = 3 } }\n"
    "c1 { type_ring = 1  task { type_task = 10101 } }\n"
    "r2 { type_ring = 2  task { type_task { k = 0  k = 1  k = 2 } } }\n"
    "d3 { type_ring = 3  task { type_task = 2 } }\n"
    "s4 { type_ring = 4  task { type_task { k = 1  k = 2  k = 3 } } }\n"
    "p5 { type_ring = 5  task { type_task = 10201 } }\n"
    "s6 { type_ring = 6  task { type_task { k = 3  k = 3 } } }\n"
    "p7 { type_ring = 7  task { type_task { from = 0  to = 1  to = 2 } } }\n"
    "p8 { type_ring = 8  task { type_task { from = 0  to = 2 } } }\n"
    "d9 { type_ring = 9  task { type_task = 4 } }\n"
    "c10 { type_ring = 10  task { type_task = 10106 } }\n";
constexpr int kPuzzles = 11;

// The menu rests on "new game" from frame 430; right turns its wheel to free play. Then, once per
// puzzle: space opens the board on the last choice, right steps to the next puzzle (not before
// the first), return plays it, escape and return give it up, and the menu comes back.
std::string FreePlayEveryPuzzle()
{
    std::string script = "430 dump menu\n432 key RIGHT\n";
    int frame = 500;
    for (int i = 0; i < kPuzzles; ++i) {
        script += std::to_string(frame) + " key SPACE\n";
        if (i > 0)
            script += std::to_string(frame + 70) + " key RIGHT\n";
        script += std::to_string(frame + 84) + " key RETURN\n";
        script += std::to_string(frame + 400) + " dump puzzle" + std::to_string(i) + "\n";
        script += std::to_string(frame + 410) + " key ESCAPE\n";
        script += std::to_string(frame + 422) + " key RETURN\n";
        frame += 800;
    }
    script += std::to_string(frame) + " dump back\n";
    return script;
}

class ForeignListRun : public gamerun::GameRun {};

}  // namespace

TEST_F(ForeignListRun, EveryKindPlaysFromTheFreePlayBoard)
{
    std::vector<uint8_t> tree;
    std::string error;
    ASSERT_TRUE(CompileParamText(kForeignList, &tree, &error)) << error;
    std::ofstream(root_ + "/data/rotate.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(tree.data()), static_cast<std::streamsize>(tree.size()));
    std::string output;
    EXPECT_EQ(RunGame("-s", FreePlayEveryPuzzle(), &output), 0) << output;
    EXPECT_EQ(output, "");

    const fs::path kept = fs::path(QUELLORA_BINARY_DIR) / "tests" / "menu_run_dumps" / "foreign_list";
    fs::remove_all(kept);
    fs::create_directories(kept);
    for (const fs::directory_entry& e : fs::directory_iterator(root_))
        if (e.path().extension() == ".png")
            fs::copy_file(e.path(), kept / e.path().filename());
    // Every puzzle came up on its metal background, each a different one.
    for (int i = 0; i < kPuzzles; ++i) {
        const std::string dump = "puzzle" + std::to_string(i);
        ASSERT_TRUE(DumpExists(dump)) << dump;
        const uint32_t metal = PixelAt(dump, 700, 520);
        EXPECT_GT(metal & 0xFF, 80u) << dump << std::hex << " " << metal;
        if (i > 0)
            EXPECT_LT(Alike(dump, "puzzle" + std::to_string(i - 1), Rect{16, 80, 528, 592}, true), 0.99) << dump;
    }
    EXPECT_TRUE(DumpExists("back"));
}
