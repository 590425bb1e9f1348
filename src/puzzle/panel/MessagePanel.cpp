/*
 * Runs a scrolling ticker fed from a message queue and a status slot. AddMessage sorts new text
 * into the queue and makes less urgent entries fade; each draw then paints the entries, scrolls
 * them, retires those that are gone and admits at most one more, taking the status line when the
 * queue is empty. Messages are reference counted: the queue, each entry and the status slot hold
 * one reference apiece. An entering message also queues its background style, toward which
 * BlendBackground moves the strip's colour.
 */
#include "puzzle/panel/MessagePanel.h"

#include <cmath>

#include "base/GameClock.h"
#include "draw/Magnify.h"
#include "image/ColorMatch.h"

namespace {

// Numbers the messages added program-wide; the first is 1.
uint32_t PanelMessageSerial = 0;

uint32_t Channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

// Blends the three low bytes separately and leaves the top byte 0; s must lie in 0 to 1. From 0 to
// 255 at s = 0.25 a channel gives 63.75, rounded to 64.
uint32_t MixColours(uint32_t current, uint32_t next, double s)
{
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = Channel(next, shift) * s + Channel(current, shift) * (1.0 - s);
        mixed |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return mixed;
}

}  // namespace

PanelMessage::PanelMessage(const BitmapFont* font, const TextItems& items, PanelKind kind, uintptr_t tag, uint32_t id)
    : RichTextLine(font), kind(kind), tag(tag), id(id)
{
    for (const TextItem* item : items.items)
        Append(item->text, item->style);
    background.colour = items.backgroundColour;
    background.flipColour = items.backgroundFlipColour;
    background.flipTime = items.backgroundFlipTime;
    background.hard = false;
}

void PanelMessage::Release()
{
    if (--refs == 0)
        delete this;
}

void AppendTextItems(const TextItems& from, TextItems* to)
{
    for (const TextItem* item : from.items)
        to->items.Add(new TextItem(item->text, item->style));
}

uint32_t AddPanelMessage(MessagePanel* panel, const OneParam* entry, PanelKind kind, uintptr_t tag)
{
    if (!entry || !panel)
        return 0;
    TextItems items;
    ParseTextItems(entry, &items);
    return panel->AddMessage(items, kind, tag);
}

MessagePanel::MessagePanel(const BitmapFont* font) : font(font)
{
    currentBackground.colour = 0;
    currentBackground.flipColour = 0;
    currentBackground.flipTime = 1.0;
}

MessagePanel::~MessagePanel()
{
    entries.Clear();
    // The queue array does not own its messages, so their references are given back by hand.
    for (PanelMessage* message : queue)
        message->Release();
    if (status)
        status->Release();
}

void MessagePanel::SetRect(int x0, int y0, int x1, int y1, bool magnify)
{
    rect = Rect{x0, y0, x1, y1};
    magnifyBuffer.FreePixels();
    if (magnify)
        magnifyBuffer.CreateSurface((x1 - x0) / 3, (y1 - y0) / 3);
}

uint32_t MessagePanel::AddMessage(const TextItems& items, PanelKind kind, uintptr_t tag)
{
    if (frozen)
        return 0;
    const uint32_t id = ++PanelMessageSerial;
    RebuildQueue(new PanelMessage(font, items, kind, tag, id));
    return id;
}

// Takes over the reference to added. An event, warning or task text re-sorts the queue, older
// before newer within a kind: with warning W1, event E1 and a task text waiting, adding event E2
// leaves E1, E2, W1 and releases the task text. Other kinds are just appended.
void MessagePanel::RebuildQueue(PanelMessage* added)
{
    const PanelKind kind = added->kind;
    if (kind != kPanelWarning && kind != kPanelEvent && kind != kPanelTaskText) {
        queue.Add(added);
        return;
    }
    DynArray<PanelMessage> old{8, false};
    for (PanelMessage* message : queue)
        old.Add(message);
    // Empties the queue without releasing anything: the references now belong to old, where a
    // moved message leaves a null.
    queue.count = 0;
    auto takeKind = [&](PanelKind k) {
        for (int i = 0; i < old.count; ++i)
            if (old[i] && old[i]->kind == k) {
                queue.Add(old[i]);
                old.data[i] = nullptr;
            }
    };
    takeKind(kPanelEvent);
    if (kind == kPanelEvent)
        queue.Add(added);
    takeKind(kPanelWarning);
    if (kind == kPanelWarning)
        queue.Add(added);
    if (kind == kPanelTaskText) {
        // Only the most important task text waits: the bonus ball's, else a task's end, else a
        // sub-goal's; the new one takes the place of a waiting one with its tag.
        PanelMessage* best = nullptr;
        for (uintptr_t wanted = kPanelBonusBallText; wanted >= kPanelSubGoalText && !best; --wanted) {
            if (added->tag == wanted) {
                best = added;
                break;
            }
            for (int i = 0; i < old.count; ++i)
                if (old[i] && old[i]->kind == kPanelTaskText && old[i]->tag == wanted) {
                    best = old[i];
                    old.data[i] = nullptr;
                    break;
                }
        }
        if (best)
            queue.Add(best);
        // A new text that loses to a waiting one was never in old, so it is released here;
        // AddMessage still returns its id.
        if (best != added)
            added->Release();
    }
    // What the rebuilt queue does not take up is released here, not leaked.
    for (PanelMessage* message : old)
        if (message)
            message->Release();
    StartLeaving(kind == kPanelTaskText ? kPanelStatus : (kPanelTaskText | kPanelStatus));
}

// Kinds are bits, so one mask can name several. Entries already leaving keep their start time, or
// their fade would begin anew.
void MessagePanel::StartLeaving(int kindMask)
{
    const double now = GameTime();
    for (PanelEntry* entry : entries)
        if ((entry->message->kind & kindMask) && !entry->leaving) {
            entry->leaving = true;
            entry->leaveStart = now;
        }
}

// A message dropped from the queue triggers neither callback; an entry reports its removal only
// when it has faded or scrolled out.
void MessagePanel::RemoveMessages(PanelKind kind, uintptr_t tag)
{
    for (int i = 0; i < queue.count;) {
        PanelMessage* message = queue[i];
        if (message->kind == kind && message->tag == tag) {
            queue.RemoveAt(i);
            message->Release();
        } else {
            ++i;
        }
    }
    const double now = GameTime();
    for (PanelEntry* entry : entries)
        if (entry->message->kind == kind && entry->message->tag == tag && !entry->leaving) {
            entry->leaving = true;
            entry->leaveStart = now;
        }
}

// The status slot stays, so the status line can enter again once there is room.
void MessagePanel::Clear()
{
    const double now = GameTime();
    for (PanelEntry* entry : entries)
        if (!entry->leaving) {
            entry->leaving = true;
            entry->leaveStart = now;
        }
    for (PanelMessage* message : queue)
        message->Release();
    queue.count = 0;
}

void MessagePanel::ReplaceStatus(const TextItems& items)
{
    // Copied first because items may be statusItems itself, which the Clear below would empty.
    TextItems copy;
    AppendTextItems(items, &copy);
    statusItems.items.Clear();
    AppendTextItems(copy, &statusItems);
    statusItems.backgroundColour = items.backgroundColour;
    statusItems.backgroundFlipColour = items.backgroundFlipColour;
    statusItems.backgroundFlipTime = items.backgroundFlipTime;
    // Gives up only the slot's reference; entries still showing the old status keep it alive until
    // they go.
    if (status)
        status->Release();
    status = new PanelMessage(font, statusItems, kPanelStatus, kPanelNoTag, 0);
}

void MessagePanel::SetStatus(const TextItems& items)
{
    if (!frozen)
        ReplaceStatus(items);
}

void MessagePanel::SetStatusText(const char* text)
{
    TextItems items;
    items.items.Add(new TextItem(text, TextStyle()));
    SetStatus(items);
}

void MessagePanel::SetStatusItems(const OneParam* entry)
{
    TextItems items;
    ParseTextItems(entry, &items);
    SetStatus(items);
}

void MessagePanel::PushStatus()
{
    auto* copy = new TextItems;
    AppendTextItems(statusItems, copy);
    copy->backgroundColour = statusItems.backgroundColour;
    copy->backgroundFlipColour = statusItems.backgroundFlipColour;
    copy->backgroundFlipTime = statusItems.backgroundFlipTime;
    savedStatuses.Add(copy);
}

bool MessagePanel::PopStatus()
{
    if (savedStatuses.count == 0)
        return false;
    TextItems* oldest = savedStatuses[0];
    savedStatuses.RemoveAt(0);
    ReplaceStatus(*oldest);
    delete oldest;
    return true;
}

bool MessagePanel::Update(Image* target)
{
    if (IsVisible()) {
        Draw(target);
        InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
    }
    return true;
}

// Drawing also advances the ticker, so a second call in the same frame scrolls a second step, and
// a hidden panel stands still.
void MessagePanel::Draw(Image* target)
{
    if (!IsVisible())
        return;
    if (magnifyBuffer.surface) {
        RunTicker(&magnifyBuffer, Rect{0, 0, magnifyBuffer.width, magnifyBuffer.height});
        if (target && target->surface)
            Magnify3x(target->surface, *magnifyBuffer.surface, rect.left, rect.top, subPixel);
        return;
    }
    RunTicker(target, rect);
}

// Blends from the current style to the first queued one over blendTime. Both colours are read
// before the loop below deletes queued styles.
uint32_t MessagePanel::BlendBackground()
{
    if (backgroundQueue.count == 0)
        return currentBackground.CurrentColour();
    const double now = GameTime();
    double s = (now - blendStart) / blendTime;
    const uint32_t current = currentBackground.CurrentColour();
    const uint32_t next = backgroundQueue[0]->CurrentColour();
    if (s >= 1.0) {
        // Skips a backlog: with A, B and C queued, A and B are taken at once and the blend toward
        // C starts now.
        do {
            currentBackground = *backgroundQueue[0];
            delete backgroundQueue[0];
            backgroundQueue.RemoveAt(0);
        } while (backgroundQueue.count > 1);
        blendStart = now;
        s = 1.0;
    }
    return MixColours(current, next, s);
}

void MessagePanel::RunTicker(Image* target, const Rect& r)
{
    if (!target || !target->surface)
        return;
    const double now = GameTime();
    backgroundColour = BlendBackground();
    FillRectColor(target->surface, backgroundColour, &r);
    for (int i = 0; i < entries.count; ++i) {
        const PanelEntry* entry = entries[i];
        // Rounding down keeps the fraction positive past the left edge: -3.25 becomes -4 and 0.75.
        const double left = std::floor(entry->x);
        if (i == 0)
            subPixel = static_cast<float>(entry->x - left);
        int opacity = 255;
        if (entry->leaving) {
            const double f = std::fmin(1.0, (now - entry->leaveStart) / fadeTime);
            opacity = static_cast<int>(std::lround(255.0 * (1.0 - f)));
        }
        entry->message->Draw(target, r.left + static_cast<int>(left), r.top, r, opacity);
    }
    // Scrolling and admission follow the painting, so a new entry is first seen in the next draw.
    ScrollAndRemove();
    Admit(r.right - r.left);
}

void MessagePanel::ScrollAndRemove()
{
    const double now = GameTime();
    // At 60 pixels a second the cap of 2 takes effect in frames longer than 1/30 s: a stall slows
    // the text instead of making it jump.
    const double step = std::fmin(2.0, FrameTime() * 60.0);
    for (PanelEntry* entry : entries)
        entry->x -= step;
    for (int i = 0; i < entries.count;) {
        PanelEntry* entry = entries[i];
        const bool gone = entry->x + entry->message->width < 0;
        const bool faded = entry->leaving && now - entry->leaveStart > fadeTime;
        if (!gone && !faded) {
            ++i;
            continue;
        }
        // Has to run before the delete, which may release the last reference to the message.
        if (removed)
            removed(entry->message->id, entry->message->kind);
        entries.RemoveAt(i);
        delete entry;
    }
}

// Admits one message at most, and only when the last entry's end has reached the right edge, so
// texts do not overlap. A fading entry holds its place until it is removed.
void MessagePanel::Admit(int rightEdge)
{
    double lastEnd = 0.0;
    if (entries.count > 0) {
        const PanelEntry* last = entries[entries.count - 1];
        lastEnd = last->x + last->message->width;
        if (lastEnd > rightEdge)
            return;
    }
    const bool fromQueue = queue.count > 0;
    PanelMessage* candidate = fromQueue ? queue[0] : status;
    if (!candidate)
        return;
    // A queued message passes its reference on to the entry; the status slot keeps its own, so the
    // entry needs another.
    if (fromQueue)
        queue.RemoveAt(0);
    else
        candidate->AddRef();
    // An empty text is dropped without an entry, a callback or a background change.
    if (candidate->width < 1) {
        candidate->Release();
        return;
    }
    auto* entry = new PanelEntry(candidate);
    // Carries over the fraction of the last end, 499.4 giving 500.4 at edge 500, so that the first
    // entry's subPixel fits the later ones too.
    entry->x = entries.count == 0 ? rightEdge : rightEdge + (lastEnd - std::floor(lastEnd));
    entries.Add(entry);
    if (shown)
        shown(candidate->id, candidate->kind);
    backgroundQueue.Add(new TextStyle(candidate->background));
    // The clock starts only if no blend is running; otherwise each new entry would restart it.
    if (backgroundQueue.count == 1)
        blendStart = GameTime();
}
