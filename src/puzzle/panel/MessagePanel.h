#pragma once

#include <cstdint>
#include <functional>

#include "base/DynArray.h"
#include "draw/BitmapFont.h"
#include "image/Image.h"
#include "puzzle/panel/PanelKinds.h"
#include "ui/RichText.h"
#include "ui/TextStyle.h"
#include "ui/Widget.h"

// One text of the panel, shared by the queue, the entries and the status slot: the last
// release deletes it.
class PanelMessage : public RichTextLine {
public:
    PanelMessage(const BitmapFont* font, const TextItems& items, PanelKind kind, uintptr_t tag, uint32_t id);
    void AddRef() { ++refs; }
    void Release();

    int refs = 1;
    TextStyle background;
    PanelKind kind;
    uintptr_t tag;
    uint32_t id;
};

struct PanelEntry {
    explicit PanelEntry(PanelMessage* message) : message(message) {}
    PanelEntry(const PanelEntry&) = delete;
    PanelEntry& operator=(const PanelEntry&) = delete;
    ~PanelEntry() { message->Release(); }

    PanelMessage* message;  // one reference
    bool leaving = false;
    double leaveStart = 0.0;
    double x = 0.0;  // the message's left edge in panel coordinates
};

// The puzzle's ticker in the strip across the top of the screen. Messages wait in a queue ordered
// by kind (events before warnings before one task text), enter one after another at the right
// edge, scroll left at 60 pixels a second and leave at the left edge, or fade out in 0.5 s when a
// more urgent message arrives. With nothing queued the status line enters again and again. The
// background blends toward each entering message's own colour over a second. Magnified, the
// ticker runs at a third of the size and is drawn three times as large with a pixel-grid look.
class MessagePanel : public RectWidget {
public:
    using Callback = std::function<void(uint32_t id, PanelKind kind)>;

    explicit MessagePanel(const BitmapFont* font = &FontInfoPanel);
    ~MessagePanel() override;

    void SetRect(int x0, int y0, int x1, int y1, bool magnify);
    // The new message's id (1, 2, ... program-wide); 0 when frozen.
    uint32_t AddMessage(const TextItems& items, PanelKind kind, uintptr_t tag);
    // Waiting messages of that kind and tag go; entries showing one start leaving.
    void RemoveMessages(PanelKind kind, uintptr_t tag);
    // Every entry starts leaving; the queue is emptied.
    void Clear();
    // Unless frozen, the status line becomes the text (one item in the default style), the
    // message entry, or a copy of the items.
    void SetStatusText(const char* text);
    void SetStatusItems(const OneParam* entry);
    void SetStatus(const TextItems& items);
    // A copy of the status for later; PopStatus brings the oldest copy back (false when none),
    // frozen or not.
    void PushStatus();
    bool PopStatus();
    // From now on messages and status changes are refused.
    void Freeze() { frozen = true; }
    bool IsFrozen() const { return frozen; }
    // Called with the message's id and kind when it enters the panel and when its entry goes.
    void SetShowCallback(Callback callback) { shown = std::move(callback); }
    void SetRemoveCallback(Callback callback) { removed = std::move(callback); }

    bool Update(Image* target) override;
    void Draw(Image* target) override;
    Rect GetRect() const override { return rect; }

    const DynArray<PanelMessage>& Queue() const { return queue; }
    const DynArray<PanelEntry>& Entries() const { return entries; }
    const TextItems& StatusItems() const { return statusItems; }
    // The background colour of the last draw.
    uint32_t BackgroundColour() const { return backgroundColour; }

private:
    void RebuildQueue(PanelMessage* added);
    void StartLeaving(int kindMask);
    // The status line becomes a copy of the items, frozen or not.
    void ReplaceStatus(const TextItems& items);
    // The ticker on a target inside the rectangle r.
    void RunTicker(Image* target, const Rect& r);
    uint32_t BlendBackground();
    void ScrollAndRemove();
    void Admit(int rightEdge);

    Rect rect{0, 0, 0, 0};
    TextStyle currentBackground;
    DynArray<TextStyle> backgroundQueue{5, true};
    double blendStart = 0.0;
    double blendTime = 1.0;
    double fadeTime = 0.5;
    DynArray<PanelMessage> queue{8, false};
    TextItems statusItems;
    PanelMessage* status = nullptr;
    DynArray<TextItems> savedStatuses{8, true};
    const BitmapFont* font;
    Image magnifyBuffer;
    DynArray<PanelEntry> entries{8, true};
    bool frozen = false;
    Callback shown;
    Callback removed;
    float subPixel = 0.0f;
    uint32_t backgroundColour = 0;
};

// The entry's text items added as a message; a null entry adds nothing and gives 0.
uint32_t AddPanelMessage(MessagePanel* panel, const OneParam* entry, PanelKind kind, uintptr_t tag);
// Copies of the items of one list appended to another (the background stays).
void AppendTextItems(const TextItems& from, TextItems* to);
