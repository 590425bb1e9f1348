#pragma once

#include <cstddef>
#include <cstdint>

// Parameter trees: the compiled configuration, texts, puzzle lists, sound scripts and sprite
// blocks. A tree is a read-only byte image read in place; every value handed out points into
// the buffer it was loaded into and stays valid until that buffer is freed.
//
// Layout (little-endian, no alignment):
//   ParamBlock: i32 count, then count u32 offsets, each measured from the block's first byte.
//   OneParam:   u32 type, NUL-terminated name, then the value:
//               1 i32, 2 f32, 3 NUL-terminated string, 4 a nested ParamBlock, 5 u32 n + n f32.
// A whole file is one root block at byte 0.
//
// Trees come from outside the program, so every tree is checked once, whole, before any
// accessor reads it (LoadParamFile, CheckParamTree); after that the accessors trust it.

enum ParamType : uint32_t {
    kParamInt = 1,
    kParamFloat = 2,
    kParamString = 3,
    kParamBlock = 4,
    kParamFArray = 5,
};

struct ParamBlock;
struct ParamFArray;

// One entry of a block; a view of bytes inside a tree, never constructed.
struct OneParam {
    OneParam() = delete;
    uint32_t Type() const;
    const char* Name() const;

    // Each checks the type and returns the value; a wrong type is the fatal check named
    // after the accessor ("OneParam::MustInt", ...).
    int32_t MustInt() const;
    float MustFloat() const;
    const char* MustString() const;
    const ParamBlock* MustParamBlock() const;
    const ParamFArray* MustFArray() const;

private:
    const uint8_t* Value() const;
};

// A block of entries in file order.
struct ParamBlock {
    ParamBlock() = delete;
    // Entries in the block; a stored count of 0 or less is an empty block.
    int Count() const;
    // Entry number index, 0 .. Count() - 1 (not checked).
    const OneParam* Entry(int index) const;
};

// A float array: its count and values.
struct ParamFArray {
    ParamFArray() = delete;
    int Count() const;
    // Value number index, 0 .. Count() - 1 (not checked).
    float At(int index) const;
};

// True when the size bytes at data hold a well-formed tree with its root block at data:
// every count, offset, name, string and array lies inside the bytes, strings and names are
// terminated, types are known and nesting is at most kMaxParamDepth blocks deep.
constexpr int kMaxParamDepth = 64;
bool IsValidParamTree(const void* data, size_t size);

// The root block of a tree held in a buffer that is not a whole file (a sprite's block in a
// PNG "ANIM" chunk or an ".rle" header): checked whole, and a broken one is the fatal check
// "Corrupt dat file %s" with the given name (the file it came from).
const ParamBlock* CheckParamTree(const void* data, size_t size, const char* name);

// Loads a parameter-tree file whole and checks it: "cannot open %s" when it cannot be read,
// "Corrupt dat file %s" when it is broken. The result is the root block at the start of the
// buffer; free it with FreeParamFile (null is allowed).
const ParamBlock* LoadParamFile(const char* path);
void FreeParamFile(const ParamBlock* tree);

// The entry at a dotted path ("circle.adda"), or null. Each segment matches a whole name;
// the first match wins at every level; descending through an entry that is not a block is
// the fatal check "OneParam::MustParamBlock". A null block finds nothing.
const OneParam* FindParam(const ParamBlock* block, const char* path);

// The nested block of a type-4 entry ("OneParam::MustParamBlock" otherwise).
const ParamBlock* ParamEntryBlock(const OneParam* entry);

// Typed lookups: a null or empty block, or a missing entry, gives the default; an entry of
// the wrong type is the fatal check of its accessor. ParamFloat takes an int entry too.
int32_t ParamInt(const ParamBlock* block, const char* path, int32_t fallback);
float ParamFloat(const ParamBlock* block, const char* path, float fallback);
const char* ParamString(const ParamBlock* block, const char* path, const char* fallback);

// The data files the engine keeps loaded (null until start-up loads them, with
// LoadParamFile): the message file, the puzzle list and "config.dat".
extern const ParamBlock* MessageData;
extern const ParamBlock* RotateData;
extern const ParamBlock* ConfigData;

// ParamInt on ConfigData.
int32_t ConfigInt(const char* path, int32_t fallback);
// FindParam on the root of MessageData; null when no message file is loaded.
const OneParam* FindMessage(const char* path);
// Root entry number index of MessageData; null for -1 and for any index outside the root.
const OneParam* MessageByIndex(int32_t index);
// The message whose index the int entry at path holds: null for a missing entry or -1.
const OneParam* ParamText(const ParamBlock* block, const char* path);
