/*
 * Runs the option sheet: clicks on its boxes change global settings at once, and the drawing step
 * works out the check marks from those same globals. RowValue reads a numbered row and SetRow
 * writes rows 3 to 10, both falling back on IntRow for the plain integer rows. Macro editing runs
 * alongside: g_MacroEditIndex says which line the shared text input belongs to, and StoreMacroEdit
 * moves the typed text into that macro.
 */
#include "app/kit/OptionsMenu.h"

#include <string>

#include "app/kit/SystemMenus.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

namespace {
constexpr int kCheckFrame = 1;
constexpr int kOkX = 324, kCancelX = 412, kButtonY = 482;
constexpr int kLoopingEffects[] = {295, 296, 299, 310, 311};
constexpr int kMusicCheckX[4] = {442, 483, 524, 572};
// Tops of the check marks for rows 2 to 10, five or six pixels above the click boxes: row 5 uses
// entry 3, 231, while its box starts at 159 + 26 * 3 = 237.
constexpr int kRowCheckY[9] = {153, 179, 206, 231, 257, 283, 309, 335, 361};

// Rows 3..10 as integers; the two bools are handled apart.
int* IntRow(int row) {
    switch (row) {
    // Without a Game the row has no storage: RowValue then reads it as 0 and SetRow drops the
    // write.
    case 3: return g_pGame ? &g_pGame->zoneInviteOff : nullptr;
    case 4: return &g_RefuseRoomInvites;
    case 5: return &g_RefuseWhispers;
    case 6: return &g_RefuseParty;
    case 7: return &g_RefuseTrade;
    case 10: return &g_ShowEffects;
    default: return nullptr;
    }
}
int RowValue(int row) {
    if (row == 2) return g_SoundOn;
    if (row == 8) return g_MinimapOn ? 1 : 0;
    if (row == 9) return g_OptionRow9 ? 1 : 0;
    if (row == 11) return g_KeyScheme;
    if (row == 12) return g_pGame ? g_pGame->secondOption : 0;
    const int* v = IntRow(row);
    return v ? *v : 0;
}
void SetRow(int row, int value) {
    if (row == 8) g_MinimapOn = value != 0;
    else if (row == 9) g_OptionRow9 = value != 0;
    else if (int* v = IntRow(row)) *v = value;
}

// The current zone's music again, under the new mode.
void ReplayZoneMusic() {
    const User* local = LocalUser();
    const ZoneRecord* record = local ? FindZone(local->zone) : nullptr;
    if (!record) return;
    char name[260] = {};
    std::snprintf(name, sizeof name, "%s", record->PROJECT.c_str());
    if (name[0] == '\0') return;
    MapInfo info;
    const std::string path = std::string(".\\data\\") + name;
    info.LoadInfo(path.c_str(), name, ".\\Data\\", "TubData.ark");
    if (info.musicTrack < 0) return;
    // The remembered track is cleared before the call, so PlayMusicTrack does not find the wanted
    // track already set as the current one.
    g_CurrentMusicTrack = -1;
    // the zone id is passed as the exact flag, as the sheet always did
    PlayMusicTrack(info.musicTrack, g_MapInfo ? g_MapInfo->zone : 0);
}

// The edit index counts from 1 and 0 means no edit, so index 3 writes g_ChatMacros[2]. The index
// and the typed text are left for the caller to reset.
void StoreMacroEdit() {
    const int k = g_MacroEditIndex;
    if (k >= 1 && k <= kChatMacroCount) g_ChatMacros[k - 1] = TypedText();
}
}  // namespace

void ProcessOptionsMenu(int slot) {
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    for (int i = 0; i < 3; ++i)
        if (IsMouseClicked(kMusicBoxes[i])) {
            g_MusicMode = i + 1;
            ReplayZoneMusic();
        }
    if (IsMouseClicked(kMusicBoxes[3])) {
        g_MusicMode = 0;
        g_CurrentMusicTrack = -1;
        g_Sound.StopMusic();
    }
    if (IsMouseClicked(OptionOnBox(2))) g_SoundOn = 1;
    if (IsMouseClicked(OptionOffBox(2))) {
        g_SoundOn = 0;
        for (int effect : kLoopingEffects) StopSoundEffect(effect);
    }
    for (int row = 3; row <= 10; ++row) {
        if (IsMouseClicked(OptionOnBox(row))) SetRow(row, 1);
        if (IsMouseClicked(OptionOffBox(row))) SetRow(row, 0);
    }
    // Rows 11 and 12 have a single box that flips the value: 0 becomes 1 and anything else becomes
    // 0.
    if (IsMouseClicked(OptionOnBox(11))) g_KeyScheme = g_KeyScheme == 0 ? 1 : 0;
    if (IsMouseClicked(OptionOnBox(12)) && g_pGame) g_pGame->secondOption = g_pGame->secondOption == 0 ? 1 : 0;
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        if (g_MacroEditIndex != 0) StoreMacroEdit();
        SaveOptions();
        CloseTopMenu();
        return;
    }
    // Cancel skips SaveOptions but restores nothing, so settings already clicked stay in effect.
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        return;
    }
    if (g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        if (g_MacroEditIndex != 0) {
            StoreMacroEdit();
            g_MacroEditIndex = 0;
        } else {
            SaveOptions();
            CloseTopMenu();
            return;
        }
    }
    for (int k = 1; k <= kChatMacroCount; ++k) {
        if (!IsMouseClicked(MacroLineBox(k))) continue;
        if (g_MacroEditIndex != 0) StoreMacroEdit();
        ClearTextInput();
        g_MacroEditIndex = static_cast<int8_t>(k);
        g_ChatMacros[k - 1].clear();
        break;
    }
}

void DrawOptionsMenu(int slot) {
    g_InterfaceSprite.Draw(kOptionsPanelX, kOptionsPanelY, 0, kFacingRight);
    // Mode 0 is the fourth box and modes 1 to 3 the first three: mode 2 takes entry 1, x 483, and
    // mode 0 takes entry 3, x 572.
    if (g_MusicMode >= 0 && g_MusicMode <= 3)
        g_InterfaceSprite.Draw(kMusicCheckX[g_MusicMode == 0 ? 3 : g_MusicMode - 1], 127, kCheckFrame, kFacingRight);
    for (int row = 2; row <= 10; ++row)
        g_InterfaceSprite.Draw(RowValue(row) ? 448 : 517, kRowCheckY[row - 2], kCheckFrame, kFacingRight);
    if (RowValue(11)) g_InterfaceSprite.Draw(448, 387, kCheckFrame, kFacingRight);
    if (RowValue(12)) g_InterfaceSprite.Draw(448, 413, kCheckFrame, kFacingRight);
    const int editing = g_MacroEditIndex;
    if (editing >= 1 && editing <= kChatMacroCount)
        DrawInputField(116, 144 + 30 * (editing - 1), kOptionsMacroLimit, 0xFFFFFF);
    for (int k = 1; k <= kChatMacroCount; ++k)
        if (!g_ChatMacros[k - 1].empty()) DrawTextF(116, 144 + 30 * (k - 1), "%s", g_ChatMacros[k - 1]);
    if (!MenuOnTop(slot) || g_MessageBox.open) return;
    // Other dialogs use the same two buttons, so they are placed only while this sheet is on top;
    // ProcessOptionsMenu tests them where they were last placed.
    DialogOkButton().Init(kOkX, kButtonY, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(kCancelX, kButtonY, 3, 4, 5, 0, 0);
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

void RegisterOptionsMenu() { RegisterMenu(kMenuOptions, &ProcessOptionsMenu, &DrawOptionsMenu); }
