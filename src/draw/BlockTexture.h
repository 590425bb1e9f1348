#pragma once

#include <cstdint>
#include <vector>

#include "image/Image.h"
#include "image/SpanRegion.h"

// One 8 x 8 block of a region cut into a grid, with the run of each of its rows that the region
// covers (offset 0..7 from the block's left edge, length 0..8; 0 means not covered).
struct BlockRun {
    int32_t offset;
    int32_t length;
};
struct BlockRecord {
    int32_t x;
    int32_t y;
    int32_t partial;  // 0 when every row is covered over its full width
    BlockRun rows[8];
};

// The ring of a wheel cut once into blocks, so each frame fills only those blocks from a
// rotated texture with no per-pixel tests.
class BlockList {
public:
    // Appends a record for every block of the width / 8 x height / 8 grid that the region
    // touches, then puts them in spatial order. Build once, into an empty list.
    void Build(const SpanRegion* region, int width, int height);
    // Fills the runs and the partial flag of a record whose x and y are set; true when any row
    // is covered. Where a region row has two spans in one block, the first is taken.
    bool CoverBlock(BlockRecord* block) const;

    std::vector<BlockRecord> records;
    const SpanRegion* region = nullptr;
};

// Reorders records in place by halving the coordinate range, alternately in x and y.
void OrderBlocks(BlockRecord* records, int count, int x0, int x1, int y0, int y1, bool byX);

// The side of the square texture and its row stride in pixels.
constexpr int kBlockTextureSide = 512;

// Draws the blocks into target with their origin at (x, y), each pixel taking the texel of the
// texture turned by angle about its centre (256, 256), which lands on (x + 256, y + 256); growing
// angles turn counter-clockwise on screen. The texture must be a 512 x 512 surface in the target's
// pixel size; texel coordinates wrap inside it. Blocks or parts of blocks outside the target are
// not drawn.
void DrawRotatedTexture(int x, int y, double angle, const Image* texture, Image* target, const BlockRecord* blocks,
                        int count);
