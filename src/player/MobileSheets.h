// The sprite sheets the ridden mobiles draw from: one sheet per mobile
// animation file ("Mobile00.Ani" draws from "Mobile00.spr", both members of
// "MobileAni.ark"), loaded at start-up with the other shared sheets. The
// growth-pet mounts draw from their pet's sheet instead.
#pragma once

class Sprite;

// The sheet file of mobile animation index 0..35 (".\Data\Mobile00.spr", ...);
// "" for the growth-pet mounts and outside.
const char* MobileSheetPath(int mobileAniIndex);
void LoadMobileSheets();
void ReleaseMobileSheets();
// The loaded sheet of a mobile animation index; null for the growth-pet
// mounts, outside 0..35 and before the sheets are loaded.
const Sprite* MobileSheet(int mobileAniIndex);
