#pragma once

// One builder function per family of assets, each in its own source file. To add assets for a new
// loader: write <Family>.cpp with a Build<Family>(BuildContext&), declare it here and list it in
// kAssetFamilies (Main.cpp); its text sources go below content/.

#include "BuildContext.h"

void BuildParamFiles(BuildContext& context);     // config.dat, texts, puzzle lists, sound scripts
void BuildFonts(BuildContext& context);          // font\*.font
void BuildEffectSounds(BuildContext& context);   // wav\eff\*.wav
void BuildMusic(BuildContext& context);          // wav\*.mp+
void BuildLogos(BuildContext& context);          // bmp\Logo, bmp\Studio-Logo
void BuildLoadingBanner(BuildContext& context);  // bmp\rus\Loading, bmp\eng\Loading
void BuildCursor(BuildContext& context);         // bmp\cursor
void BuildPuzzleWolf(BuildContext& context);     // bmp\volk\...: the wolf beside the puzzle wheel
void BuildQuestWolf(BuildContext& context);      // ted\wolf\wolf, ted\theend\eat: the wolf on the quest map
void BuildInterface(BuildContext& context);       // bmp\interface\..., the questions, bmp\number\: the toolkit's pictures
void BuildMainMenu(BuildContext& context);        // bmp\<lang>\interface\round_*, background, escape, doska_param; bmp\interface\HL, Full\: the main menu and the settings board
void BuildPuzzleScene(BuildContext& context);     // bmp\f_metal\..., bmp\Shadows\..., bmp\10_5.ttl: around the puzzle wheel
void BuildNumberPictures(BuildContext& context);    // bmp\lnumber\..., bmp\l_dice\...: the number kind's cells and balls
void BuildColourPictures(BuildContext& context);    // bmp\color\...: the colour kind's lamps, cells and ball dots
void BuildRotatePictures(BuildContext& context);    // bmp\rotate\...: the rotate kind's components
void BuildPentaxPictures(BuildContext& context);    // bmp\pentax\...: the pentax kind's corner dots
void BuildSector6Pictures(BuildContext& context);   // bmp\Sector6\...: the sector6 kind's slice tiles
void BuildScreenshots(BuildContext& context);      // bmp\shoot\<name>: the free-play thumbnail of every puzzle of the lists
void BuildFragments(BuildContext& context);       // bmp\explode\blow, bmp\quest\HeartFragment: the shapes of the bursts
void BuildMenuBoards(BuildContext& context);      // bmp\interface\doska_*, the boards' buttons: the main menu's boards
void BuildCredits(BuildContext& context);          // credits.txt, credits_e.txt: the credits board's text
void BuildQuestSprites(BuildContext& context);      // bmp\quest\..., bmp\<lang>\save, bmp\firework\, ted\theend\..., ted\objects\...: the quest map's sprites
void BuildQuestMap(BuildContext& context);          // ted\quest.ted and ted\rooms\...: the demo quest and its rooms
