// The free-play board's thumbnails "bmp\shoot\<name>" (114 x 85, the size of a screenshot shrunk
// seven times): one for every puzzle named in any of the puzzle lists content/dat/rotate*.txt,
// so a puzzle added to a list gets its thumbnail with the next build. Each is a small picture of
// the puzzle's scene drawn from its block: the wheel with the puzzle's rings and sectors in the
// colours of its kind, its balls on the wheel and the tube of reserve balls at the right.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "ParamCompiler.h"
#include "PictureFiles.h"

#include "base/ParamTree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 114;
constexpr int kHeight = 85;

// The colours of a kind's cells: the colour kind shows its colours, the number kinds blue steel
// with a gold target, the dice ivory with red and blue pips.
std::vector<uint32_t> KindPalette(int kind)
{
    switch (kind) {
    case 1:
        return {0xD23C3C, 0x3C8CD2, 0x3CB45A, 0xE6C83C, 0x9B5AC8, 0xE07A30};
    case 0:
        return {0x3C6CB4, 0x5A8AD2, 0x2A4C8A, 0xC8962A};
    case 3:
    case 9:
        return {0xE8E0D0, 0xD23C3C, 0xC8C0B0, 0x3C8CD2};
    default: {
        const uint32_t hues[] = {0x2A8A9C, 0xB4442E, 0x7A4CB0, 0xC8962A};
        return {hues[kind % 4], 0x505868, hues[(kind + 1) % 4]};
    }
    }
}

// The sectors of a wheel layout named "<sectors>_<rings>", 10 when the name says nothing.
int LayoutSectors(const char* ttlname)
{
    const int sectors = std::atoi(ttlname);
    return sectors >= 3 && sectors <= 32 ? sectors : 10;
}

void DrawThumbnail(Canvas& canvas, const ParamBlock* puzzle)
{
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.40, 0.43, 0.48);
    cairo_pattern_add_color_stop_rgb(metal, 0.5, 0.55, 0.58, 0.63);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.30, 0.32, 0.36);
    cairo_set_source(cr, metal);
    cairo_paint(cr);
    cairo_pattern_destroy(metal);
    // The info strip along the top, as on the puzzle screen.
    SetRgb(cr, 0x101420);
    cairo_rectangle(cr, 0, 0, kWidth, 9);
    cairo_fill(cr);

    const int kind = ParamInt(puzzle, "type_ring", 0);
    const int rings = std::clamp(ParamInt(puzzle, "num_ring", 3), 1, 5);
    const int balls = std::clamp(ParamInt(puzzle, "num_ball", 1), 1, 6);
    const int sectors = LayoutSectors(ParamString(puzzle, "ttlname", "10_5"));
    const double cx = 42, cy = 48, outer = 34, inner = 34 - 5.5 * rings;
    // Drawn four times as large and shrunk, so that its rims and gaps keep the game's proportions.
    constexpr double kScale = 4;
    cairo_save(cr);
    cairo_scale(cr, 1 / kScale, 1 / kScale);
    DrawWheel(cr, cx * kScale, cy * kScale, inner * kScale, outer * kScale, rings, sectors, KindPalette(kind));
    cairo_restore(cr);
    for (int b = 0; b < balls; ++b) {
        const double a = 2 * M_PI * b / balls - M_PI / 3;
        DrawBall(cr, cx + 0.45 * inner * std::cos(a), cy + 0.45 * inner * std::sin(a), 3.5, 0xF0F0F0);
    }
    // The tube of reserve balls.
    SetRgb(cr, 0x202430);
    cairo_rectangle(cr, 92, 16, 14, 64);
    cairo_fill(cr);
    for (int b = 0; b < 4; ++b)
        DrawBall(cr, 99, 73 - 14.0 * b, 5, 0xD8D8E0);
}

}  // namespace

void BuildScreenshots(BuildContext& context)
{
    const fs::path folder = fs::path(context.contentDir) / "dat";
    std::vector<std::string> lists;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string file = e.path().filename().string();
        if (e.is_regular_file() && file.rfind("rotate", 0) == 0 && e.path().extension() == ".txt")
            lists.push_back(file);
    }
    std::sort(lists.begin(), lists.end());
    // The first list that names a puzzle draws it: the lists of one game share their puzzles.
    std::set<std::string> drawn;
    for (const std::string& list : lists) {
        std::vector<uint8_t> tree;
        std::string error;
        if (!CompileParamText(context.ReadSource("dat/" + list), &tree, &error))
            throw BuildError("dat/" + list + ":" + error);
        if (!IsValidParamTree(tree.data(), tree.size()))
            throw BuildError("dat/" + list + ": not a parameter tree");
        const auto* root = reinterpret_cast<const ParamBlock*>(tree.data());
        for (int i = 0; i < root->Count(); ++i) {
            const OneParam* entry = root->Entry(i);
            if (entry->Type() != kParamBlock)
                throw BuildError("dat/" + list + ": " + entry->Name() + " is not a puzzle block");
            if (!drawn.insert(entry->Name()).second)
                continue;
            Canvas canvas(kWidth, kHeight, false);
            DrawThumbnail(canvas, ParamEntryBlock(entry));
            context.data.Write(std::string("bmp\\shoot\\") + entry->Name() + ".png", PngBytes(canvas));
        }
    }
}
