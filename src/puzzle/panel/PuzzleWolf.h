#pragma once

#include "base/DynArray.h"
#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"

// The wolf watching from the bottom edge of the puzzle screen: two paws on the wheel that step
// as it turns, a head between them that wobbles, rises for a short angry or joyful mood with its
// sound, and at the end the whole wolf sinking out of view.
class PuzzleWolf {
public:
    PuzzleWolf() = default;
    PuzzleWolf(const PuzzleWolf&) = delete;
    PuzzleWolf& operator=(const PuzzleWolf&) = delete;

    // The frames for the visible ring count (clamped to 1..5); missing frames are fatal.
    void Load(int visibleRings);
    // The wheel's turning direction this frame: -1, 0 or +1.
    void Advance(int direction);
    // A mood starts only when none runs; during one only the head changes.
    void SetMood(bool angry);
    bool IsMoodRunning() const;
    void StartLeaving();
    bool IsOnScreen() const;
    // Draws paws and head into the target, their shapes into the presenter's dirty region, and
    // plays the angry sound when its time has come.
    void Draw(Image* target);
    // Whether the puzzle had ended (and how) when a sound plays: the end sounds differ.
    void SetEnded(bool ended, bool lost)
    {
        puzzleEnded = ended;
        puzzleLost = lost;
    }

    bool IsLoaded() const { return leftPaw.count > 0; }
    double PawPosition() const { return pawPosition; }
    double MoodStart() const { return moodStart; }
    double AngrySoundTime() const { return angrySoundTime; }
    bool IsAngry() const { return angry; }
    const Rect& LeftPawRect() const { return leftRect; }
    const Rect& RightPawRect() const { return rightRect; }
    // The head frame and offset of the last draw.
    int HeadFrame() const { return headFrame; }
    int HeadOffset() const { return headOffset; }

    static constexpr double kMoodTime = 2.0;
    static constexpr double kLeaveTime = 1.0;

private:
    void LoadFrames(DynArray<Image>* frames, DynArray<SpanRegion>* shapes, const char* pattern, int folder, int first,
                    int last);
    void DrawFrame(Image* target, const DynArray<Image>& frames, const DynArray<SpanRegion>& shapes, int frame, int x,
                   int y, const Rect* clip);
    // The head's frame and offset now (y0: the rest offset of the wobble).
    void HeadPose(double now, int y0, int frames, int* frame, double* offset);

    DynArray<Image> leftPaw{8, true};
    DynArray<Image> rightPaw{8, true};
    DynArray<Image> angryHead{8, true};
    DynArray<Image> joyfulHead{8, true};
    DynArray<SpanRegion> leftShapes{8, true};
    DynArray<SpanRegion> rightShapes{8, true};
    DynArray<SpanRegion> angryShapes{8, true};
    DynArray<SpanRegion> joyfulShapes{8, true};
    double pawPosition = 0.0;
    double leaveStart = 0.0;
    double moodStart = 0.0;
    bool leaving = false;
    bool angry = true;
    Rect leftRect{0, 0, 0, 0};
    Rect rightRect{0, 0, 0, 0};
    Rect angryRect{0, 0, 0, 0};
    Rect joyfulRect{0, 0, 0, 0};
    double angrySoundTime = 0.0;
    bool puzzleEnded = false;
    bool puzzleLost = false;
    int headFrame = 0;
    int headOffset = 0;
};
