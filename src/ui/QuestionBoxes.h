#pragma once

// The game's yes-or-no questions and its closing picture: picture dialogs centred on the
// screen with the buttons "interface\ok" (id 1, Enter) and "interface\cancel" (id 2, Esc).
// The pictures come from the language folder under "bmp\", the buttons from "bmp\interface\".
// Each returns true when the player answered ok.

bool AskQuestion(const char* picture);
// The current screen is suspended first; the picture is "QuestionEndGame" followed by the
// question suffix, so every puzzle background may have an end-game picture of its own.
bool AskEndGame();
// The same for the quest, whose end loses what was not saved: the picture "QuestionEndQuest".
bool AskEndQuest();
bool AskSaveGame();
bool AskOverwrite();
bool AskDeleteName();
// "The End", with only the ok button.
void ShowTheEnd();

// The suffix of the end-game picture: the puzzle background's name while a puzzle runs,
// empty otherwise. Texts longer than 63 bytes are cut.
void SetQuestionSuffix(const char* suffix);
const char* QuestionSuffix();
