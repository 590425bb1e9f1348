#pragma once

// One frame per call: every frame loop of the game calls PumpMessages first. Unless *skip is
// set it finishes the previous frame (the current receiver presents, the mouse's one-frame
// bits are cleared, the pages flip); it clears *skip, so a caller's flag suppresses one
// presentation only; then it dispatches every queued message to the window procedure. With the
// queue empty and the application active it starts the frame (clock, keyboard) and returns
// true; while inactive it waits for messages. It returns false once the application is closing,
// and keeps returning false from then on.
bool PumpMessages(bool* skip);

// The application is the active one: frames run only while it is set. The window procedure
// sets it from the activation messages.
extern bool AppActive;

// Thrown by a modal loop whose pump reported that the application is closing; the entry
// catches it around the whole run and shuts down normally.
struct ThrowEndApplication {};
