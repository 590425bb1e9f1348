/*
 * Builds named entries from the quest file's sprite paths and loads a sprite when an object first
 * asks for it. A reference such as "name.group" enters through AnimationFromReference, which finds
 * the entry with MustGet and asks its sprite for the group's animation. Write gives the stored
 * paths back and loads nothing.
 */
#include "quest/objects/AnimationCatalogue.h"

#include <cstring>

#include "base/FatalCheck.h"
#include "base/PathParts.h"
#include "image/Sprite.h"

AnimationCatalogue::Entry::~Entry()
{
    delete sprite;
}

void AnimationCatalogue::Read(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        auto* entry = new Entry;
        entry->path = path;
        entry->name = FileNamePart(path.c_str());
        entries.Add(entry);
    }
}

std::vector<std::string> AnimationCatalogue::Write() const
{
    std::vector<std::string> paths;
    for (const Entry* entry : entries)
        paths.push_back(entry->path);
    return paths;
}

Sprite* AnimationCatalogue::Get(const char* name)
{
    for (Entry* entry : entries) {
        if (entry->name != name)
            continue;
        if (!entry->sprite) {
            entry->sprite = new Sprite;
            // The pointer is stored before loading, so later calls get this same Sprite and the
            // load is not repeated.
            entry->sprite->LoadOrImage(WithoutExtension(entry->path.c_str()).c_str());
        }
        return entry->sprite;
    }
    return nullptr;
}

Sprite* AnimationCatalogue::MustGet(const char* name)
{
    Sprite* sprite = Get(name);
    FatalCheck(sprite != nullptr, "Sprite not in the catalogue: %s", name);
    return sprite;
}

SpriteAnimation* AnimationFromReference(AnimationCatalogue* catalogue, const char* reference)
{
    if (!reference || reference[0] == '\0')
        return nullptr;
    const PathParts parts = SplitPath(reference);
    // For "fox.run" the extension is ".run"; skipping its dot leaves "run".
    const char* group = parts.extension.empty() ? "" : parts.extension.c_str() + 1;
    return catalogue->MustGet(parts.fileName.c_str())->GetAnimation(group);
}
