// Parameter-tree files: every content/dat/<path>.txt, in the text form of paramc, is compiled into
// "<path>.dat" of the data folder ("dat/config.txt" gives "config.dat", "dat/wav/script/standart.txt"
// gives "wav\script\standart.dat"). Texts are UTF-8 in the sources and Windows-1251 in the files.

#include "AssetFamilies.h"

#include "ParamCompiler.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void BuildParamFiles(BuildContext& context)
{
    const fs::path root = fs::path(context.contentDir) / "dat";
    std::vector<fs::path> sources;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".txt")
            sources.push_back(fs::relative(e.path(), root));
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        std::vector<uint8_t> tree;
        std::string error;
        const std::string name = "dat/" + source.generic_string();
        if (!CompileParamText(context.ReadSource(name), &tree, &error))
            throw BuildError(name + ":" + error);
        fs::path target = source;
        target.replace_extension(".dat");
        std::string gamePath = target.generic_string();
        std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
        context.data.Write(gamePath, tree);
    }
}
