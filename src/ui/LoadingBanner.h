#pragma once

// The language picture "Loading", centred and shown at once.
void ShowLoadingBanner();
