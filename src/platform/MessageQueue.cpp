/*
 * Holds messages in one first-in, first-out queue and keeps the quit apart as a flag. Peeking and
 * waiting collect system input only while the queue is empty and no quit is posted. Messages
 * already queued come out before the quit, which then repeats until the reset.
 */
#include <deque>

#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "platform/VideoBackend.h"

namespace platform {

namespace {
std::deque<Message> Queue;
bool QuitPosted = false;
}  // namespace

void PostMessage(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    Queue.push_back(Message{id, wParam, lParam});
}

void PostQuitMessage()
{
    // Pending dumps are otherwise written when the next frame is prepared, which may not happen
    // after a quit.
    if (!QuitPosted)
        FlushPendingDumps();
    QuitPosted = true;
}

bool PeekMessage(Message* message)
{
    if (Queue.empty() && !QuitPosted)
        CollectSystemInput();
    if (!Queue.empty()) {
        *message = Queue.front();
        return true;
    }
    if (QuitPosted) {
        *message = Message{MsgQuit, 0, 0};
        return true;
    }
    return false;
}

void WaitMessage()
{
    while (Queue.empty() && !QuitPosted) {
        CollectSystemInput();
        // Collecting may have queued something, so this sleeps only if it did not; a wake without
        // a message just loops again.
        if (Queue.empty())
            Backend().WaitEvents();
    }
}

bool GetMessage(Message* message)
{
    WaitMessage();
    if (!Queue.empty()) {
        *message = Queue.front();
        Queue.pop_front();
        return message->id != MsgQuit;
    }
    *message = Message{MsgQuit, 0, 0};
    return false;
}

intptr_t DispatchMessage(const Message& message)
{
    const WindowProcedure procedure = GameWindowProcedure();
    return procedure ? procedure(message.id, message.wParam, message.lParam)
                     : DefaultWindowProcedure(message.id, message.wParam, message.lParam);
}

intptr_t DefaultWindowProcedure(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    constexpr intptr_t kAltBit = static_cast<intptr_t>(1) << 29;
    switch (message) {
    case MsgSysKeyDown:
        // Dispatching again, not closing here, lets the window procedure see the close command and
        // then MsgClose first.
        if (wParam == VkF4 && (lParam & kAltBit))
            DispatchMessage(Message{MsgSysCommand, kCommandClose, 0});
        return 0;
    case MsgSysCommand:
        if (wParam == kCommandClose)
            DispatchMessage(Message{MsgClose, 0, 0});
        return 0;
    case MsgClose:
        DestroyGameWindow();
        return 0;
    default:
        return 0;
    }
}

// A posted quit survives this, unlike in ResetMessageQueue.
void DropQueuedMessages()
{
    Queue.clear();
    DropWaitingMouseEvents();
}

void ResetMessageQueue()
{
    Queue.clear();
    DropWaitingMouseEvents();
    QuitPosted = false;
}

}  // namespace platform
