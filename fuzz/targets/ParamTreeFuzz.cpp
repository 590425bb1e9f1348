// Parameter trees (".dat"): the whole-tree check, then every entry read through its accessor and
// found again by its dotted path.

#include <cstdint>
#include <cstring>
#include <string>

#include "base/ParamTree.h"
#include "support/FuzzTarget.h"

namespace {

// Blocks may share their nested blocks; the walk stops after this many entries so that a tree
// of shared blocks cannot make it exponential.
constexpr int kMaxVisits = 20000;

void Walk(const ParamBlock* root, const ParamBlock* block, const std::string& path, int* visits)
{
    for (int i = 0; i < block->Count() && ++*visits < kMaxVisits; ++i) {
        const OneParam* entry = block->Entry(i);
        const std::string name = path.empty() ? entry->Name() : path + "." + entry->Name();
        switch (entry->Type()) {
        case kParamInt:
            RunLoad([&] { ParamInt(root, name.c_str(), 0); });
            (void)entry->MustInt();
            break;
        case kParamFloat:
            RunLoad([&] { ParamFloat(root, name.c_str(), 0.0f); });
            (void)entry->MustFloat();
            break;
        case kParamString:
            RunLoad([&] { ParamString(root, name.c_str(), ""); });
            (void)std::strlen(entry->MustString());
            break;
        case kParamBlock:
            Walk(root, ParamEntryBlock(entry), name, visits);
            break;
        case kParamFArray: {
            const ParamFArray* values = entry->MustFArray();
            float sum = 0.0f;
            for (int k = 0; k < values->Count(); ++k)
                sum += values->At(k);
            (void)sum;
            break;
        }
        }
        // Every accessor of another type refuses the entry with its own fatal check.
        RunLoad([&] { (void)entry->MustInt(); });
        RunLoad([&] { (void)entry->MustString(); });
        RunLoad([&] { (void)FindParam(root, name.c_str()); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunLoad([&] {
        const ParamBlock* root = CheckParamTree(data, size, "fuzz.dat");
        int visits = 0;
        Walk(root, root, "", &visits);
    });
    return 0;
}
