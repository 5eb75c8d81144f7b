/*
 * Owns the single HudSprites object and fills it from a table pairing a member pointer with an
 * archive member name. Loading and releasing walk the same table, so a further sheet needs a field
 * and a row. The portrait stands outside the table because it depends on the character type, so
 * ReleaseHudSprites frees it separately.
 */
#include "hud/HudSprites.h"

#include <string>

#include "ui/UiResources.h"

namespace {
HudSprites g_hud;

struct HudSheetFile {
    Sprite HudSprites::*sheet;
    const char* member;
};
constexpr HudSheetFile kHudSheetFiles[] = {
    {&HudSprites::gradeA, "GradeA.spr"},         {&HudSprites::gradeB, "GradeB.spr"},
    {&HudSprites::levelUp, "LevelUp.spr"},       {&HudSprites::balloon, "Balloon.spr"},
    {&HudSprites::bigBalloon, "BigBalloon.spr"}, {&HudSprites::throws, "ThrowObject.spr"},
    {&HudSprites::backEffect, "BackEffect.spr"}, {&HudSprites::companion, "SarbBird.spr"},
    {&HudSprites::effect, "HudEffect.spr"},      {&HudSprites::countdown, "StayCount.spr"},
};
}  // namespace

HudSprites& Hud() { return g_hud; }

// The old picture is released first, so a missing member leaves the sheet empty instead of showing
// the previous one.
bool LoadOptionalSheet(Sprite& sheet, const char* member, const char* archive) {
    sheet.Release();
    const std::string path = std::string(".\\data\\") + member;
    return sheet.LoadIfPresent(path.c_str(), member, ".\\data\\", archive);
}

void LoadHudSprites() {
    for (const HudSheetFile& f : kHudSheetFiles) LoadOptionalSheet(g_hud.*f.sheet, f.member, kHudArchive);
}

void ReleaseHudSprites() {
    for (const HudSheetFile& f : kHudSheetFiles) (g_hud.*f.sheet).Release();
    g_hud.face.Release();
}

const Sprite& InterfaceSprite() { return g_InterfaceSprite; }

const Sprite& BarSheet() { return InterfaceBarSheet(); }

const Sprite& PartySheet() { return InterfacePartySheet(); }
