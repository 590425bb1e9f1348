#include "base/ParamTree.h"

#include <cstring>
#include <vector>

#include "base/FatalCheck.h"
#include "base/LittleEndian.h"
#include "base/WholeFiles.h"

const ParamBlock* MessageData = nullptr;
const ParamBlock* RotateData = nullptr;
const ParamBlock* ConfigData = nullptr;

namespace {

const uint8_t* Bytes(const void* p)
{
    return static_cast<const uint8_t*>(p);
}

float ReadF32(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Checks a whole tree once. Entries are remembered by offset with the height of what hangs
// below them (kMaxParamDepth fits a byte), so a crafted file whose offsets share entries
// costs no more than its size.
class TreeValidator {
public:
    TreeValidator(const uint8_t* data, size_t size) : data(data), size(size), heights(size, kUnknown) {}

    bool Valid() { return BlockHeight(0, 1) >= 0; }

private:
    // Blocks below and including the one at offset, found at nesting depth depth (the root
    // is 1), or -1 when it is broken or reaches deeper than kMaxParamDepth.
    int BlockHeight(uint64_t offset, int depth)
    {
        if (depth > kMaxParamDepth || offset + 4 > size)
            return -1;
        const int32_t count = static_cast<int32_t>(ReadU32(data + offset));
        if (count <= 0)
            return 1;
        if (offset + 4 + 4 * static_cast<uint64_t>(count) > size)
            return -1;
        int height = 1;
        for (int32_t i = 0; i < count; ++i) {
            const uint64_t entry = offset + ReadU32(data + offset + 4 + 4 * static_cast<uint64_t>(i));
            const int below = EntryHeight(entry, depth);
            if (below < 0 || depth + below > kMaxParamDepth)
                return -1;
            if (below + 1 > height)
                height = below + 1;
        }
        return height;
    }

    // Blocks inside the entry at offset (0 for a plain value), or -1 when it is broken. Any
    // failure condemns the whole tree, so a result found at one depth serves every other.
    int EntryHeight(uint64_t offset, int depth)
    {
        if (offset >= size)
            return -1;
        if (heights[offset] == kUnknown)
            heights[offset] = static_cast<int8_t>(CheckEntry(offset, depth));
        return heights[offset];
    }

    int CheckEntry(uint64_t offset, int depth)
    {
        if (offset + 4 > size)
            return -1;
        const uint32_t type = ReadU32(data + offset);
        const uint64_t value = StringEnd(offset + 4);
        if (value == 0)
            return -1;
        switch (type) {
        case kParamInt:
        case kParamFloat:
            return value + 4 <= size ? 0 : -1;
        case kParamString:
            return StringEnd(value) != 0 ? 0 : -1;
        case kParamBlock:
            return BlockHeight(value, depth + 1);
        case kParamFArray:
            if (value + 4 > size)
                return -1;
            return value + 4 + 4 * static_cast<uint64_t>(ReadU32(data + value)) <= size ? 0 : -1;
        default:
            return -1;
        }
    }

    // The offset just past the NUL of the string at offset, or 0 when it is not terminated
    // inside the buffer.
    uint64_t StringEnd(uint64_t offset)
    {
        if (offset >= size)
            return 0;
        const void* nul = std::memchr(data + offset, 0, size - offset);
        return nul ? static_cast<uint64_t>(Bytes(nul) - data) + 1 : 0;
    }

    static constexpr int8_t kUnknown = -2;

    const uint8_t* data;
    uint64_t size;
    std::vector<int8_t> heights;  // per entry offset: kUnknown, -1 broken, or its height
};

// Compares one path segment with a whole name: the entry matches when the name ends where the
// segment ends (at the end of the path or at a '.'). rest receives where the path goes on.
bool SegmentMatches(const char* path, const char* name, const char** rest)
{
    while (*name && *path == *name) {
        ++path;
        ++name;
    }
    if (*name)
        return false;
    if (*path == '\0') {
        *rest = nullptr;
        return true;
    }
    if (*path == '.') {
        *rest = path + 1;
        return true;
    }
    return false;
}

}  // namespace

uint32_t OneParam::Type() const
{
    return ReadU32(Bytes(this));
}

const char* OneParam::Name() const
{
    return reinterpret_cast<const char*>(Bytes(this) + 4);
}

const uint8_t* OneParam::Value() const
{
    const char* name = Name();
    return Bytes(name + std::strlen(name) + 1);
}

int32_t OneParam::MustInt() const
{
    FatalCheck(Type() == kParamInt, "OneParam::MustInt");
    return static_cast<int32_t>(ReadU32(Value()));
}

float OneParam::MustFloat() const
{
    FatalCheck(Type() == kParamFloat, "OneParam::MustFloat");
    return ReadF32(Value());
}

const char* OneParam::MustString() const
{
    FatalCheck(Type() == kParamString, "OneParam::MustString");
    return reinterpret_cast<const char*>(Value());
}

const ParamBlock* OneParam::MustParamBlock() const
{
    FatalCheck(Type() == kParamBlock, "OneParam::MustParamBlock");
    return reinterpret_cast<const ParamBlock*>(Value());
}

const ParamFArray* OneParam::MustFArray() const
{
    FatalCheck(Type() == kParamFArray, "OneParam::MustFArray");
    return reinterpret_cast<const ParamFArray*>(Value());
}

int ParamBlock::Count() const
{
    const int32_t count = static_cast<int32_t>(ReadU32(Bytes(this)));
    return count > 0 ? count : 0;
}

const OneParam* ParamBlock::Entry(int index) const
{
    const uint8_t* self = Bytes(this);
    return reinterpret_cast<const OneParam*>(self + ReadU32(self + 4 + 4 * static_cast<size_t>(index)));
}

int ParamFArray::Count() const
{
    return static_cast<int>(ReadU32(Bytes(this)));
}

float ParamFArray::At(int index) const
{
    return ReadF32(Bytes(this) + 4 + 4 * static_cast<size_t>(index));
}

bool IsValidParamTree(const void* data, size_t size)
{
    return data != nullptr && TreeValidator(Bytes(data), size).Valid();
}

const ParamBlock* CheckParamTree(const void* data, size_t size, const char* name)
{
    FatalCheck(IsValidParamTree(data, size), "Corrupt dat file %s", name);
    return static_cast<const ParamBlock*>(data);
}

const ParamBlock* LoadParamFile(const char* path)
{
    size_t size = 0;
    uint8_t* buffer = LoadWholeFile(path, &size);
    if (!IsValidParamTree(buffer, size)) {
        delete[] buffer;
        FatalCheck(0, "Corrupt dat file %s", path);
    }
    return reinterpret_cast<const ParamBlock*>(buffer);
}

void FreeParamFile(const ParamBlock* tree)
{
    delete[] reinterpret_cast<const uint8_t*>(tree);
}

const OneParam* FindParam(const ParamBlock* block, const char* path)
{
    while (block) {
        const int count = block->Count();
        const OneParam* found = nullptr;
        const char* rest = nullptr;
        for (int i = 0; i < count && !found; ++i) {
            const OneParam* entry = block->Entry(i);
            if (SegmentMatches(path, entry->Name(), &rest))
                found = entry;
        }
        if (!found || !rest)
            return found;
        block = found->MustParamBlock();
        path = rest;
    }
    return nullptr;
}

const ParamBlock* ParamEntryBlock(const OneParam* entry)
{
    return entry->MustParamBlock();
}

int32_t ParamInt(const ParamBlock* block, const char* path, int32_t fallback)
{
    const OneParam* entry = block ? FindParam(block, path) : nullptr;
    return entry ? entry->MustInt() : fallback;
}

float ParamFloat(const ParamBlock* block, const char* path, float fallback)
{
    const OneParam* entry = block ? FindParam(block, path) : nullptr;
    if (!entry)
        return fallback;
    if (entry->Type() == kParamInt)
        return static_cast<float>(entry->MustInt());
    return entry->MustFloat();
}

const char* ParamString(const ParamBlock* block, const char* path, const char* fallback)
{
    const OneParam* entry = block ? FindParam(block, path) : nullptr;
    return entry ? entry->MustString() : fallback;
}

int32_t ConfigInt(const char* path, int32_t fallback)
{
    return ParamInt(ConfigData, path, fallback);
}

const OneParam* FindMessage(const char* path)
{
    return MessageData ? FindParam(MessageData, path) : nullptr;
}

const OneParam* MessageByIndex(int32_t index)
{
    if (!MessageData || index < 0 || index >= MessageData->Count())
        return nullptr;
    return MessageData->Entry(index);
}

const OneParam* ParamText(const ParamBlock* block, const char* path)
{
    const int32_t index = ParamInt(block, path, -1);
    return index == -1 ? nullptr : MessageByIndex(index);
}
