#pragma once

// The prefix of every picture and sprite path ("bmp\" at start), and the extra prefix of
// pictures that hold text ("rus\", or "eng\" for the English game). Code that loads from
// another folder sets its own and puts the old one back. Texts longer than 31 bytes are cut.
void SetImageFolder(const char* folder);
const char* GetImageFolder();
void SetLanguageFolder(const char* folder);
const char* GetLanguageFolder();
