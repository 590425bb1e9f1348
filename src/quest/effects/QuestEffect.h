#pragma once

// A short-lived animated thing of the quest screen that is neither a room's object nor the
// wolf: the fireworks of the happy ending, the ending's hare, a bonus life flying to the hearts,
// a picture played once at a place. Most queue their frames into the screen's draw list from
// their update; the fireworks paint themselves straight into the back image.
class QuestEffect {
public:
    QuestEffect() = default;
    QuestEffect(const QuestEffect&) = delete;
    QuestEffect& operator=(const QuestEffect&) = delete;
    virtual ~QuestEffect() = default;

    // Advances one frame; false when the effect is finished (the screen deletes it).
    virtual bool Update() = 0;
    virtual void Draw() = 0;
    // Only effects that answer true are drawn by the screen; the others queue from Update.
    virtual bool IsDrawn() const { return false; }
};
