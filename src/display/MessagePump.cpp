/*
 * Ends one frame and starts the next: it presents and flips unless told to skip, empties the
 * message queue, and only then, if the application is active, updates the clock and polls the
 * keyboard.
 */
#include "display/MessagePump.h"

#include "base/GameClock.h"
#include "base/Input.h"
#include "display/Display.h"
#include "platform/Message.h"
#include "platform/Video.h"

bool AppActive = false;

bool PumpMessages(bool* skip)
{
    if (!*skip) {
        const DisplayHooks& hooks = GetDisplayHooks();
        if (hooks.presentCurrentReceiver)
            hooks.presentCurrentReceiver();
        ClearMouseEdges();
        FlipPages();
    }
    *skip = false;

    platform::Message message;
    for (;;) {
        if (platform::PeekMessage(&message)) {
            if (!platform::GetMessage(&message))
                return false;
            platform::DispatchMessage(message);
        } else if (AppActive) {
            platform::StartFrame();
            UpdateClock();
            PollKeyboard();
            return true;
        } else {
            // Blocks instead of spinning while inactive, then looks at the queue again.
            platform::WaitMessage();
        }
    }
}
