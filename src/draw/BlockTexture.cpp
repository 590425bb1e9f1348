/*
 * Fills a region with a rotated square texture, one 8 x 8 block at a time. BlockList::Build walks
 * the grid, lets CoverBlock record which part of each row the region covers, and has OrderBlocks
 * bring neighbouring blocks close together in the list. DrawRotatedTexture then needs only those
 * records: it turns the angle into 16.16 fixed-point steps and picks the fill loop for the pixel
 * size. RotateTextureBlocks clips each block and FillRun copies its texels.
 */
#include "draw/BlockTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "image/PixelFormats.h"

void BlockList::Build(const SpanRegion* newRegion, int width, int height)
{
    region = newRegion;
    if (!region)
        return;
    // Integer division drops an incomplete last row or column: width 100 gives 12 columns,
    // covering 0..95.
    for (int j = 0; j < height / 8; ++j)
        for (int i = 0; i < width / 8; ++i) {
            BlockRecord block{};
            block.x = 8 * i;
            block.y = 8 * j;
            if (CoverBlock(&block))
                records.push_back(block);
        }
    OrderBlocks(records.data(), static_cast<int>(records.size()), 0, width, 0, height, true);
}

bool BlockList::CoverBlock(BlockRecord* block) const
{
    bool any = false;
    bool partial = false;
    for (int r = 0; r < 8; ++r) {
        BlockRun& run = block->rows[r];
        run = BlockRun{0, 0};
        const int row = block->y + r - region->top;
        if (row >= 0 && row < region->rows) {
            const int* s = region->Starts(row);
            const int* e = region->Ends(row);
            for (int k = 0; k < region->Count(row); ++k) {
                // Span ends are exclusive. For a block at x = 8, a span from 13 to 15 gives offset
                // 5 and length 2, and one from 5 to 20 is cut to offset 0 and length 8.
                if (s[k] < block->x + 8 && e[k] > block->x) {
                    const int m = std::max(s[k], block->x);
                    run.offset = m - block->x;
                    run.length = std::min(8 - run.offset, e[k] - m);
                    break;
                }
            }
        }
        partial |= run.length != 8;
        any |= run.length != 0;
    }
    block->partial = partial ? 1 : 0;
    return any;
}

// Each round sorts along one axis, recurses into the lower half with the other axis, and loops on
// with the upper half. Groups of one or two stay as they are. Positions must be distinct, as the
// grid in Build gives them, since three equal ones could never be split and the loop would not
// end.
void OrderBlocks(BlockRecord* records, int count, int x0, int x1, int y0, int y1, bool byX)
{
    while (count >= 3) {
        int k;
        if (byX) {
            const int mid = (x0 + x1) / 2;
            std::sort(records, records + count, [](const BlockRecord& a, const BlockRecord& b) { return a.x < b.x; });
            k = static_cast<int>(std::partition_point(records, records + count,
                                                      [mid](const BlockRecord& b) { return b.x < mid; }) - records);
            OrderBlocks(records, k, x0, mid, y0, y1, false);
            x0 = mid;
        } else {
            const int mid = (y0 + y1) / 2;
            std::sort(records, records + count, [](const BlockRecord& a, const BlockRecord& b) { return a.y < b.y; });
            k = static_cast<int>(std::partition_point(records, records + count,
                                                      [mid](const BlockRecord& b) { return b.y < mid; }) - records);
            OrderBlocks(records, k, x0, x1, y0, mid, true);
            y0 = mid;
        }
        records += k;
        count -= k;
        byX = !byX;
    }
}

namespace {

constexpr int kTexelMask = kBlockTextureSide - 1;

struct TextureStep {
    int32_t du;
    int32_t dv;
    int32_t u0;
    int32_t v0;
    double c;
    double s;
};

inline int32_t Wrap(int64_t value)
{
    // Only the low 32 bits are kept. The texel lookup is unaffected, because 2^32 in 16.16 is
    // 65536 texels, a whole multiple of 512.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Fills columns c0 .. c1 - 1 of one block row; the texel wraps into the 512 x 512 square.
template <typename P>
inline void FillRun(uint8_t* row, const uint8_t* texture, int32_t u, int32_t v, int32_t du, int32_t dv, int c0, int c1)
{
    u = Wrap(static_cast<int64_t>(u) + static_cast<int64_t>(c0) * du);
    v = Wrap(static_cast<int64_t>(v) + static_cast<int64_t>(c0) * dv);
    uint8_t* d = row + c0 * P::kBytes;
    for (int c = c0; c < c1; ++c, d += P::kBytes) {
        // The high halves of u and v are whole texels, masked to 0..511, so -1 becomes 511. Row 3,
        // column 5 gives 3 * 512 + 5 = 1541, which relies on rows exactly 512 pixels apart.
        const int texel = (((v >> 16) & kTexelMask) << 9) | ((u >> 16) & kTexelMask);
        P::Store(d, P::Load(texture + texel * P::kBytes));
        u = Wrap(static_cast<int64_t>(u) + du);
        v = Wrap(static_cast<int64_t>(v) + dv);
    }
}

template <typename P>
void RotateTextureBlocks(platform::Surface* target, const uint8_t* texture, int x, int y, const TextureStep& t,
                         const BlockRecord* blocks, int count)
{
    const int width = target->Width();
    const int height = target->Height();
    for (int b = 0; b < count; ++b) {
        const BlockRecord& block = blocks[b];
        // Each block's start is computed afresh from its position, so the rounding in du and dv
        // adds up over one block at most.
        const int32_t ub = Wrap(static_cast<int64_t>(t.u0) +
                                static_cast<int32_t>((t.c * block.x + t.s * block.y) * 65536.0));
        const int32_t vb = Wrap(static_cast<int64_t>(t.v0) +
                                static_cast<int32_t>((t.c * block.y - t.s * block.x) * 65536.0));
        const int left = x + block.x;
        const int top = y + block.y;
        const bool inside = left >= 0 && top >= 0 && left + 8 <= width && top + 8 <= height;
        // Columns of the block that lie on the target; whole blocks inside need no cut.
        const int cMin = inside ? 0 : std::max(0, -left);
        // With left = -3 cMin is 3; with left = width - 5 cMax is 5.
        const int cMax = inside ? 8 : std::min(8, width - left);
        for (int r = 0; r < 8; ++r) {
            if (!inside && (top + r < 0 || top + r >= height))
                continue;
            int c0 = 0;
            int c1 = 8;
            if (block.partial) {
                c0 = block.rows[r].offset;
                c1 = c0 + block.rows[r].length;
            }
            c0 = std::max(c0, cMin);
            c1 = std::min(c1, cMax);
            if (c0 >= c1)
                continue;
            // One row down moves the texel at a right angle to the column step (du, dv), that is
            // by (-dv, du).
            const int32_t u = Wrap(static_cast<int64_t>(ub) - static_cast<int64_t>(r) * t.dv);
            const int32_t v = Wrap(static_cast<int64_t>(vb) + static_cast<int64_t>(r) * t.du);
            FillRun<P>(target->Row(top + r) + left * P::kBytes, texture, u, v, t.du, t.dv, c0, c1);
        }
    }
}

}  // namespace

void DrawRotatedTexture(int x, int y, double angle, const Image* texture, Image* target, const BlockRecord* blocks,
                        int count)
{
    if (!texture || !texture->surface || !target || !target->surface || !blocks)
        return;
    const platform::Surface* tex = texture->surface;
    platform::Surface* dst = target->surface;
    // Rows must lie exactly 512 pixels apart and there must be 512 of them.
    if (tex->Width() != kBlockTextureSide || tex->Height() < kBlockTextureSide ||
        tex->Pitch() != kBlockTextureSide * tex->Format().BytesPerPixel() ||
        tex->Format().bitsPerPixel != dst->Format().bitsPerPixel)
        return;
    const double a = std::fmod(angle, 2.0 * std::numbers::pi);
    TextureStep t{};
    t.c = std::cos(-a);
    t.s = std::sin(-a);
    t.du = static_cast<int32_t>(t.c * 65536.0);
    t.dv = static_cast<int32_t>(t.s * -65536.0);
    // These starts keep the centre in place: at x = y = 256 the terms in c and s cancel and leave
    // texel (256, 256). At angle 0, du is 65536 and dv, u0 and v0 are 0, which is a straight copy.
    t.u0 = static_cast<int32_t>((256.0 - 256.0 * t.s - 256.0 * t.c) * 65536.0);
    t.v0 = static_cast<int32_t>((256.0 + 256.0 * t.s - 256.0 * t.c) * 65536.0);
    switch (dst->Format().BytesPerPixel()) {
    case 2: RotateTextureBlocks<Pixel565>(dst, tex->Pixels(), x, y, t, blocks, count); break;
    case 3: RotateTextureBlocks<Pixel24>(dst, tex->Pixels(), x, y, t, blocks, count); break;
    case 4: RotateTextureBlocks<Pixel32>(dst, tex->Pixels(), x, y, t, blocks, count); break;
    default: break;
    }
}
