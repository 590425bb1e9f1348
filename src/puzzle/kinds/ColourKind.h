#pragma once

#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/rules/RuleMessage.h"
#include "puzzle/wheel/SectorSpriteSet.h"

// The colours of light, in value order; their letters name the picture files.
enum Colour : int { kWhite = 0, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow, kColourCount };

// The colour a task code asks for: 10101 red .. 10107 yellow; any other code is white.
int ColourOfTaskCode(int32_t code);
// The colour of a cell of colour cell kicked by a ball of colour ball: white is neutral, equal
// colours stay, otherwise the red, green and blue components are combined by exclusive or.
int MixColours(int cell, int ball);
// The component picture number (1 red, 2 green, 3 blue) of a colour's slot 0..2, or -1 when the
// colour lacks that component.
int ColourComponent(int colour, int slot);

// The puzzle of coloured light. Cells and balls hold one of seven colours; a kick mixes the
// ball's colour into the kicked sector's ring-0 cell and the ball takes the mix. Tasks ask for
// colours in one or more sectors. With equal destroys ("type_ring" 10) a ball that shows its
// colour and kicks a cell of the same colour is lost instead.
class ColourKind : public PuzzleKind {
public:
    explicit ColourKind(const ParamBlock* puzzle);
    ~ColourKind() override;

    bool Load(int rings, const char* ttlname) override;
    const Image* CellImage(BallValue value, int sector, bool plain) override;
    void DrawBallValue(Image* ball, BallValue value) override;
    BallValue TubeBallValue(const OneParam* entry) override;
    void ApplyMove(BallValue* ball, int sector) override;
    int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working, int32_t* targets,
                  const BallValue* taskValues, int valueCount, const uint8_t* eligible) override;
    const char* CheckRules(BallValue ball) override;
    void NewBallValue(BallValue* cell, int sector, int ring) override;
    void FillTargets() override;
    void AfterTaskCheck(const int32_t* targets) override;

    // The picture of a colour's component slot for a sector ("color\empty" where the colour
    // lacks it); none for a negative colour.
    const Image* ComponentImage(int colour, int slot, int sector) const;
    void SetEqualDestroys(bool on) { equalDestroys = on; }

protected:
    void LoadPictures() override;

private:
    // Recolours cells so that every primary colour can still be made: T marks the sectors whose
    // cell at ring is looked at (the others at ring 0), all of them with ring 0 at the start.
    void ColourBalance(const int32_t* targets, int ring);
    // The warnings of a task for a colour that the wheel can still make: the last cell (or the
    // ball) holding a component the colour needs, else the last primary colour. counts holds the
    // cells of each colour, the ball counted.
    void ShowColourWarnings(int taskColour, const int* counts);

    DynArray<SectorSpriteSet> componentPictures{4, true};
    DynArray<SectorSpriteSet> cellPictures{8, true};
    DynArray<SectorSpriteSet> highlightPictures{8, true};
    DynArray<Image> ballPictures{4, true};
    RuleMessage lastComponent[3];
    RuleMessage lastPrimary[3];
    bool equalDestroys = false;
};

// The hints of the "last red, green or blue" warnings: flag the one sector whose ring-0 colour has
// that component, unless the ball in the wheel has it too.
void MarkLastRed(const Wheel& wheel, uint8_t* sectorFlags);
void MarkLastGreen(const Wheel& wheel, uint8_t* sectorFlags);
void MarkLastBlue(const Wheel& wheel, uint8_t* sectorFlags);

// The hint of the "last primary colour" warnings: flags the one sector whose drawn ring-0 colour
// is the only primary colour on the wheel.
void MarkLastPrimary(const Wheel& wheel, uint8_t* sectorFlags);
