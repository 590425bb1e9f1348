// contentbuilder: writes the game's whole demo data folder from the sources in content/.
//
//   contentbuilder <content dir> <data dir> <DejaVu font dir> <mpcenc> <scratch dir>
//
// Every output depends only on the sources and this program (no clock, fixed seeds), so two runs
// write the same bytes.

#include "AssetFamilies.h"
#include "Canvas.h"

#include <cstdio>

namespace {

struct AssetFamily {
    const char* name;
    void (*build)(BuildContext&);
};

const AssetFamily kAssetFamilies[] = {
    {"parameter trees", BuildParamFiles},
    {"fonts", BuildFonts},
    {"effect sounds", BuildEffectSounds},
    {"music", BuildMusic},
    {"logos", BuildLogos},
    {"loading banner", BuildLoadingBanner},
    {"cursor", BuildCursor},
    {"wolf beside the wheel", BuildPuzzleWolf},
    {"wolf on the quest map", BuildQuestWolf},
    {"interface toolkit", BuildInterface},
    {"main menu", BuildMainMenu},
    {"puzzle scene", BuildPuzzleScene},
    {"number pictures", BuildNumberPictures},
    {"colour pictures", BuildColourPictures},
    {"rotate pictures", BuildRotatePictures},
    {"pentax pictures", BuildPentaxPictures},
    {"sector6 pictures", BuildSector6Pictures},
    {"menu boards", BuildMenuBoards},
    {"burst shapes", BuildFragments},
    {"credits", BuildCredits},
    {"quest sprites", BuildQuestSprites},
    {"quest map", BuildQuestMap},
    // Last: the game sets each puzzle up on the data written so far.
    {"puzzle thumbnails", BuildScreenshots},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: contentbuilder <content dir> <data dir> <font dir> <mpcenc> <scratch dir>\n");
        return 2;
    }
    DataFolder data(argv[2]);
    BuildContext context{argv[1], argv[3], argv[4], argv[5], data};
    const char* family = "";
    try {
        for (const AssetFamily& f : kAssetFamilies) {
            family = f.name;
            f.build(context);
        }
        family = "data folder";
        data.RemoveStaleFiles();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentbuilder: %s: %s\n", family, e.what());
        ReleaseFontFaces();
        return 1;
    }
    ReleaseFontFaces();
    std::printf("contentbuilder: %zu files in %s\n", data.Written().size(), data.Root().c_str());
    return 0;
}
