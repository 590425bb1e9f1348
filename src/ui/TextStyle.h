#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "base/ParamTree.h"

// The colour of a text written in the message and puzzle files: one colour, or a pulse between
// two colours over the game clock, blended (a triangle wave) or switched hard (a square wave).
// Colours are flat u32 values, red in the low byte, then green, then blue.
struct TextStyle {
    TextStyle() { SetDefaults(); }
    // Pure green, pulsing against itself every 0.4 s, blended.
    void SetDefaults();
    // The colour to draw with now (GameTime). A flip time of 0 or less is a steady colour.
    uint32_t CurrentColour() const;
    // The same at a given time, for callers that keep their own clock.
    uint32_t ColourAt(double time) const;

    uint32_t colour;
    uint32_t flipColour;
    double flipTime;
    bool hard;
};

// Overwrites what the block names: "COLOR" (float array: red, green, blue; missing numbers count
// as 0) sets the colour and, present or not, the flip colour becomes the colour; "FLIP_COLOR"
// the flip colour; "FLIP_TIME" the flip time; "HARD" (any value) the hard switch, and its absence
// clears it. Wrong entry types are fatal.
void ParseTextStyle(const ParamBlock* block, TextStyle* style);

// One part of a message with its colour.
struct TextItem {
    TextItem(const char* text, const TextStyle& style);
    TextItem(const TextItem&) = delete;
    TextItem& operator=(const TextItem&) = delete;
    ~TextItem() { delete[] text; }

    char* text = nullptr;  // heap copy, Windows-1251
    TextStyle style;
};

// A whole message: its parts and the background of the panel that shows it.
struct TextItems {
    TextItems() { Reset(); }
    // Deletes the items; the background black, flipping every 0.4 s.
    void Reset();

    DynArray<TextItem> items{8, true};
    uint32_t backgroundColour = 0;
    uint32_t backgroundFlipColour = 0;
    double backgroundFlipTime = 0.4;
};

// Reads a message entry: none gives one empty item, a string one item in the default style, a
// block its "TEXT" parts (strings, or blocks with their own style and "TEXT") in the block's
// style, and the background from "FONE_COLOR", "FONE_FLIP_COLOR" and "FONE_FLIP_TIME". Any other
// entry type is fatal.
void ParseTextItems(const OneParam* entry, TextItems* list);
