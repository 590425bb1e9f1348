// Parameter trees are checked whole once per load and then searched in place: how long the
// check takes for a message-file-sized tree, and what one lookup costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/ParamTree.h"

namespace {

// A message file of n texts and a puzzle list of n puzzle blocks with a few keys each.
std::vector<uint8_t> MakeTree(int n)
{
    std::string source;
    for (int i = 0; i < n; ++i)
        source += "TEXT_" + std::to_string(i) + " = \"Осталось ходов: %d, очков: %d\"\n";
    for (int i = 0; i < n; ++i)
        source += "puzzle_" + std::to_string(i) +
                  " { type_ring = 2  moves = 12  ttlname = \"ring6\"  task { k = 1  k = 2 }  colour = [0.5, 1.0, 0.0] }\n";
    std::vector<uint8_t> bytes;
    std::string error;
    if (!CompileParamText(source, &bytes, &error))
        std::abort();
    return bytes;
}

void BM_CheckWholeTree(benchmark::State& state)
{
    const std::vector<uint8_t> tree = MakeTree(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(IsValidParamTree(tree.data(), tree.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tree.size()));
}
BENCHMARK(BM_CheckWholeTree)->Arg(100)->Arg(1000);

// The worst lookup: the last root entry, then a key inside it.
void BM_FindLastPuzzleKey(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<uint8_t> tree = MakeTree(n);
    const auto* root = reinterpret_cast<const ParamBlock*>(tree.data());
    const std::string path = "puzzle_" + std::to_string(n - 1) + ".moves";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParamInt(root, path.c_str(), 0));
}
BENCHMARK(BM_FindLastPuzzleKey)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
