/*
 * Reads coloured messages from parameter entries and computes the colour a style has at a given
 * time. ParseTextItems parses the outer block's style first and hands each TEXT part a copy, which
 * a nested block may then override through ParseTextStyle. When drawn, CurrentColour passes the
 * game clock to ColourAt, so pulsing items with the same flip time stay in phase.
 */
#include "ui/TextStyle.h"

#include <cmath>
#include <cstring>

#include "base/GameClock.h"

namespace {

constexpr uint32_t kPureGreen = 0x00FF00;
constexpr double kDefaultFlipTime = 0.4;

// A colour number of a file: truncated toward zero and cut to its low 8 bits. Numbers no int
// can hold (and NaN) have no meaningful low bits; they count as 0.
uint32_t ChannelOf(float value)
{
    // Negated so that NaN, which fails the comparison, is caught too; converting a value outside
    // the int range would be undefined behaviour.
    if (!(std::fabs(value) < 2147483648.0f))
        return 0;
    // 300.7 becomes 300 and keeps 44; -1 becomes 255.
    return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFF;
}

// A colour from a float array; an array shorter than three numbers lacks the rest, which are 0.
uint32_t ColourOf(const OneParam* entry)
{
    const ParamFArray* array = entry->MustFArray();
    uint32_t colour = 0;
    for (int i = 0; i < 3 && i < array->Count(); ++i)
        colour |= ChannelOf(array->At(i)) << (8 * i);
    return colour;
}

uint32_t Channel(uint32_t colour, int i)
{
    return (colour >> (8 * i)) & 0xFF;
}

}  // namespace

void TextStyle::SetDefaults()
{
    colour = kPureGreen;
    flipColour = kPureGreen;
    flipTime = kDefaultFlipTime;
    hard = false;
}

uint32_t TextStyle::CurrentColour() const
{
    return ColourAt(GameTime());
}

uint32_t TextStyle::ColourAt(double time) const
{
    // A flip time of 0 or less has no period to pulse in.
    if (!(flipTime > 0.0))
        return colour;
    // Phase in half periods, from 0 up to 2: with a flip time of 0.4, time 0.6 gives 1.5. A
    // negative time leaves a negative remainder, which the next step lifts.
    double s = std::fmod(time, 2.0 * flipTime) / flipTime;
    if (s < 0.0)
        s += 2.0;
    if (hard)
        return s < 1.0 ? colour : flipColour;
    // The falling half is folded back, 1.5 to 0.5. Blending therefore starts at flipColour and
    // reaches colour at s = 1, whereas the hard switch starts with colour.
    if (s > 1.0)
        s = 2.0 - s;
    uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        const double mixed = Channel(colour, i) * s + Channel(flipColour, i) * (1.0 - s);
        result |= (static_cast<uint32_t>(mixed) & 0xFF) << (8 * i);
    }
    return result;
}

void ParseTextStyle(const ParamBlock* block, TextStyle* style)
{
    if (const OneParam* colour = FindParam(block, "COLOR"))
        style->colour = ColourOf(colour);
    // Done before FLIP_COLOR is looked up, so a nested block without one does not inherit the
    // outer block's flip colour.
    style->flipColour = style->colour;
    if (const OneParam* flip = FindParam(block, "FLIP_COLOR"))
        style->flipColour = ColourOf(flip);
    style->flipTime = ParamFloat(block, "FLIP_TIME", static_cast<float>(style->flipTime));
    style->hard = FindParam(block, "HARD") != nullptr;
}

TextItem::TextItem(const char* newText, const TextStyle& newStyle) : style(newStyle)
{
    AssignString(&text, newText ? newText : "");
}

void TextItems::Reset()
{
    items.Clear();
    backgroundColour = 0;
    backgroundFlipColour = 0;
    backgroundFlipTime = kDefaultFlipTime;
}

void ParseTextItems(const OneParam* entry, TextItems* list)
{
    list->Reset();
    const TextStyle defaults;
    if (!entry) {
        list->items.Add(new TextItem("", defaults));
        return;
    }
    if (entry->Type() == kParamString) {
        list->items.Add(new TextItem(entry->MustString(), defaults));
        return;
    }
    const ParamBlock* block = ParamEntryBlock(entry);
    TextStyle blockStyle;
    ParseTextStyle(block, &blockStyle);

    if (const OneParam* fone = FindParam(block, "FONE_COLOR"))
        list->backgroundColour = ColourOf(fone);
    list->backgroundFlipColour = list->backgroundColour;
    if (const OneParam* fone = FindParam(block, "FONE_FLIP_COLOR"))
        list->backgroundFlipColour = ColourOf(fone);
    list->backgroundFlipTime = ParamFloat(block, "FONE_FLIP_TIME", static_cast<float>(kDefaultFlipTime));

    // Walks the entries by index because TEXT may occur several times; items keep the block's
    // order.
    for (int i = 0; i < block->Count(); ++i) {
        const OneParam* part = block->Entry(i);
        if (std::strcmp(part->Name(), "TEXT") != 0)
            continue;
        if (part->Type() == kParamString) {
            list->items.Add(new TextItem(part->MustString(), blockStyle));
            continue;
        }
        const ParamBlock* sub = part->MustParamBlock();
        TextStyle style = blockStyle;
        ParseTextStyle(sub, &style);
        if (const OneParam* text = FindParam(sub, "TEXT"))
            list->items.Add(new TextItem(text->MustString(), style));
    }
}
