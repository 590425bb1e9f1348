#pragma once

#include <string>
#include <vector>

#include "base/DynArray.h"

class Sprite;
class SpriteAnimation;

// The quest map's named sprites, listed once at the head of the quest file: objects name a
// sprite by its entry's name (the file-name part of its path). A sprite is loaded when it is
// first asked for and lives as long as the catalogue. The paths go back unchanged into every
// saved game, asked for or not.
class AnimationCatalogue {
public:
    struct Entry {
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();

        Sprite* sprite = nullptr;  // owned; null until first asked for
        std::string name;
        std::string path;  // as read from the file
    };

    AnimationCatalogue() = default;
    AnimationCatalogue(const AnimationCatalogue&) = delete;
    AnimationCatalogue& operator=(const AnimationCatalogue&) = delete;

    // Appends one entry per path, in file order.
    void Read(const std::vector<std::string>& paths);
    // The paths for the file's catalogue chunk, in entry order.
    std::vector<std::string> Write() const;

    // The sprite of the first entry with exactly this name, loaded on first demand under the
    // image folder in force (the sprite, else a plain picture as its only frame); null when no
    // entry has the name.
    Sprite* Get(const char* name);
    // Get for a name the quest map must list: a missing one is the fatal check naming it.
    Sprite* MustGet(const char* name);

    DynArray<Entry> entries{32, true};
};

// A new animation (the caller deletes it) for an object's sprite reference "name.group": the
// group of the catalogue sprite "name", or its root animation without a group; folders in the
// reference are ignored. Null for a null or empty reference or a group the sprite lacks; a name
// the catalogue lacks is the fatal check naming it.
SpriteAnimation* AnimationFromReference(AnimationCatalogue* catalogue, const char* reference);
