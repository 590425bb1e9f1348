/*
 * Plays a full-screen change from what the target shows to a new picture. RunTransition picks an
 * effect by kind and hands control to Run, which loops: pump messages, read the frame time, let
 * Step draw into the target, then present what Step put in presentRect. Progress lives in the
 * effect object, as a frame count, an elapsed time or a position in pixels, so an object serves
 * one playing. A step that returns false ends the loop after its own drawing has been presented.
 */
#include "draw/Transition.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/GameClock.h"
#include "base/Input.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"

namespace {

// Halves round away from zero: 0.017 s at 500 pixels per second is 8.5, which shows 9 rows.
int RoundToInt(double v)
{
    return static_cast<int>(std::lround(v));
}

// Pixels are copied directly only between surfaces of one format.
bool CanCopyPixels(const Image* target, const Image* picture)
{
    // Equal pixel size is not enough here, because raw bytes are copied without conversion; the
    // whole format must match. Effects that go through DrawImage do not ask this.
    return target->surface && picture->surface && target->surface->Format() == picture->surface->Format();
}

}  // namespace

int TransitionEffect::Width() const
{
    return picture->width < target->width ? picture->width : target->width;
}

int TransitionEffect::Height() const
{
    return picture->height < target->height ? picture->height : target->height;
}

Rect TransitionEffect::WholeTarget() const
{
    return Rect{0, 0, target->width, target->height};
}

// The position keeps its fraction between frames, so rounding errors do not add up. The end test
// uses the unrounded value: with h = 480, a position of 479.6 already shows 480 rows but still
// asks for one more step.
bool Slide::Step()
{
    const int w = picture->width;
    const int h = picture->height;
    speed = 500.0;
    position += frameTime * speed;
    const int p = RoundToInt(position) < h ? RoundToInt(position) : h;
    if (mode == 0) {
        const Rect clip{0, 0, w, p};
        DrawImage(target->surface, picture, 0, 0, &clip);
    } else {
        // The picture itself moves: p = 100 and h = 480 put its top at -380, so its lowest 100
        // rows are on screen.
        DrawImage(target->surface, picture, 0, p - h, nullptr);
    }
    presentRect = Rect{0, 0, w, p};
    return h > position;
}

// The order is fixed here and Step takes one cell per frame, so the length is counted in frames,
// not seconds: 16 cells for the diagonal order, 64 for the other.
TileDissolve::TileDissolve(Image* target, Image* picture, bool diagonalOrder)
    : TransitionEffect(target, picture), n(diagonalOrder ? 4 : 8), diagonal(diagonalOrder ? 1 : 0), order(5, true)
{
    presentInFlipMode = true;
    if (!diagonal) {
        // Row by row: with n = 8, i = 10 is cell (2, 1).
        for (int i = 0; i < n * n; ++i)
            order.Add(new Cell{i % n, i / n});
        return;
    }
    // By anti-diagonals d = cx + cy, each walked from its lowest cx that lies in the lattice.
    for (int d = 0; d <= 2 * n - 2; ++d) {
        if (d < n) {
            for (int cx = 0; cx <= d; ++cx)
                order.Add(new Cell{cx, d - cx});
        } else {
            // Past the longest diagonal, cx runs downward from n - 1, and the lower bound keeps cy
            // below n: n = 4 and d = 5 give (3, 2), then (2, 3).
            for (int cx = n - 1; cx >= d - n + 1; --cx)
                order.Add(new Cell{cx, d - cx});
        }
    }
}

bool TileDissolve::Step()
{
    presentRect = Rect{};
    const int i = frameCount;
    // Once the cells are used up, one further step draws nothing and ends the run. Differing
    // formats end it on the first step, and presentRect stays empty in both cases.
    if (i >= n * n || !CanCopyPixels(target, picture))
        return false;
    const Cell& cell = *order[i];
    const int w = Width();
    const int h = Height();
    const int bytes = picture->surface->Format().BytesPerPixel();
    // The integer division keeps y inside both pictures: h = 482 and n = 4 give 120 passes and y
    // at most 479.
    for (int r = 0; r < h / n; ++r) {
        const int y = cell.cy + n * r;
        const uint8_t* from = picture->surface->Row(y);
        uint8_t* to = target->surface->Row(y);
        if (bytes == 2) {
            // The full-screen format: whole pixels, not bytes.
            const uint16_t* from16 = reinterpret_cast<const uint16_t*>(from);
            uint16_t* to16 = reinterpret_cast<uint16_t*>(to);
            for (int x = cell.cx; x < w; x += n)
                to16[x] = from16[x];
        } else {
            for (int x = cell.cx; x < w; x += n)
                std::memcpy(to + x * bytes, from + x * bytes, bytes);
        }
    }
    // One cell's pixels are scattered over the whole picture, so no smaller rectangle would hold
    // them.
    presentRect = WholeTarget();
    return true;
}

// Elapsed time excludes the current frame, so the first step sees 0. The last step runs with t =
// 1, where source and target rows coincide and the full picture is copied before false is
// returned.
bool StretchWipe::Step()
{
    presentRect = Rect{};
    float t = static_cast<float>(elapsed);
    // The floor also keeps 1 / t finite.
    if (t <= 0.0f)
        t = 0.01f;
    if (t > 1.0f)
        t = 1.0f;
    if (!CanCopyPixels(target, picture))
        return false;
    const int pictureHeight = picture->height;
    const int h = RoundToInt(pictureHeight * t);
    // For the centre, 120 visible rows of 480 start at row 180.
    const int start = anchor == 0 ? 0 : anchor == 1 ? pictureHeight - h : (pictureHeight - h) >> 1;
    const size_t rowBytes = static_cast<size_t>(Width()) * picture->surface->Format().BytesPerPixel();
    const float scale = 1.0f / t;
    for (int i = 0; i < h; ++i) {
        // Takes the nearest earlier source row: at t = 0.25 the scale is 4, so row i of the band
        // shows picture row 4 i.
        const int s = static_cast<int>(i * scale);
        const int row = start + i;
        // The band is laid out by the picture's height, so a shorter target needs its own bound,
        // and float rounding must not push s past the last row.
        if (s < pictureHeight && row < target->height)
            std::memcpy(target->surface->Row(row), picture->surface->Row(s), rowBytes);
    }
    presentRect = WholeTarget();
    return t < 1.0f;
}

bool BandSlide::Step()
{
    const int w = picture->width;
    position += frameTime * 1000.0;
    const int p = RoundToInt(position) < w ? RoundToInt(position) : w;
    const int bandHeight = picture->height / 20;
    for (int k = 0; k < 20; ++k) {
        const Rect clip{0, k * bandHeight, w, k * bandHeight + bandHeight};
        // The whole picture is drawn for each band and the clip keeps one strip of it. With w =
        // 640 and p = 160 the offsets are -480 and 480; both reach 0 when p equals w.
        DrawImage(target->surface, picture, k % 2 == 0 ? p - w : w - p, 0, &clip);
    }
    presentRect = WholeTarget();
    return w > position;
}

// The caller owns the returned effect.
TransitionEffect* CreateTransition(Image* target, Image* picture, int kind)
{
    // Compared unsigned, so that negative kinds are refused too.
    switch (static_cast<unsigned>(kind)) {
    case 0: return new TileDissolve(target, picture, true);
    case 1: return new TileDissolve(target, picture, false);
    case 2: return new StretchWipe(target, picture, 0);
    case 3: return new StretchWipe(target, picture, 1);
    case 4: return new StretchWipe(target, picture, 2);
    case 5: return new Slide(target, picture, 0);
    case 6: return new Slide(target, picture, 1);
    case 7: return new BandSlide(target, picture);
    default: return nullptr;
    }
}

void TransitionEffect::Run()
{
    SoftwareCursor.Hide();
    PresentScreen();
    // The screen has just been presented.
    bool skip = true;
    for (;;) {
        if (!PumpMessages(&skip))
            throw ThrowEndApplication();
        frameTime = FrameTime();
        const bool goOn = Step();
        bool presented = false;
        if (!presentRect.IsEmpty())
            presented = PresentRect(&presentRect, false);
        // The call stands before the || so that it is made even when the rectangle was already
        // presented.
        if (presentInFlipMode)
            presented = PresentRectInFlipMode(nullptr) || presented;
        // A step that showed its picture was the frame's present: the pump must not wait for
        // the display a second time (the frame's mouse edges still end with it).
        skip = presented;
        if (presented)
            ClearMouseEdges();
        // Both counters move after Step: the first step must see frame 0 to reveal cell 0 of a
        // dissolve.
        frameCount += 1;
        elapsed += FrameTime();
        if (!goOn) {
            // The last step reached the display through its own rectangle; this presents the full
            // screen once more, so that both pages end up with the new picture.
            PresentScreen();
            SoftwareCursor.Show();
            return;
        }
    }
}

bool RunTransition(Image* target, Image* picture, int kind)
{
    // Owned here so that a quit thrown out of the loop frees it too.
    std::unique_ptr<TransitionEffect> effect(CreateTransition(target, picture, kind));
    if (!effect)
        return false;
    effect->Run();
    return true;
}
