/*
 * Brings the client from empty pages to the title state. InitScreens prepares fonts, pages and
 * sprites, then fills the hook slots through which lower layers reach chat, item, cursor and
 * release code they do not include. The front-end screens are registered before the state switches
 * to the title, so that state has its functions when it is entered.
 */
#include "app/StartUp.h"

#include "fight/MapContact.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/HitMessages.h"
#include "fight/KeyChords.h"
#include "fight/ThrownObjects.h"
#include "app/ItemUse.h"

#include "app/Frame.h"
#include "app/FrontEnd.h"
#include "app/GameMain.h"
#include "core/GameData.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "enemies/MonsterChangeTable.h"
#include "media/Display.h"
#include "media/ImageButton.h"
#include "media/Sprite.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "player/CharacterAssetSet.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"

namespace {

// The chat code cannot see the zone and monster-change tables; it asks through these slots.
void InstallChatLookups() {
    hooks::ZoneRecordExists.Install([](int zone) { return FindZone(zone) != nullptr; });
    // A table that is not loaded counts as having no such record, so the chat code gets false
    // rather than a null access.
    hooks::MonsterChangeExists.Install([](int id) {
        const MonsterChangeTable* table = GameData::Instance()->GetMonsterChangeTable();
        return table && table->Get(id) != nullptr;
    });
}

}  // namespace

void CreateUiObjects() {
    CreateUiState();
    LoadCursorSprite();
    InitSound();
    InitAllUsers();
}

void CreateWorldObjects() {
    LoadInterfaceSprites();
    InitBodySizeTable();
    // the message box's OK button and the shared close button
    MessageBoxOkButton().Init(kMessageBoxOkX, kMessageBoxOkY, kOkButtonFrame, kOkButtonFrame + 1, kOkButtonFrame + 2,
                              0, 0);
    CloseButton().Init(kCloseButtonX, kCloseButtonY, kCloseButtonFrame, kCloseButtonFrame + 1, kCloseButtonFrame + 2,
                       0, 0);
    LayoutChatLogs();
    SetPageColorKey(2);
    RestartIntervalTimer();
    SaveAccessibilityKeys();
}

void InitScreens() {
    SetFrameRate(50);
    CreateUiFonts();
    hooks::ReleaseFonts.Install(&DeleteUiFonts);
    // The system cursor is hidden because the game draws its own through the DrawMouseCursor hook
    // installed below.
    ShowSystemCursor(false);
    // Both pages must exist before CreateWorldObjects runs, since that call sets the colour key on
    // page 2.
    CreatePage(1, g_ScreenWidth, g_ScreenHeight);
    CreatePage(2, g_ScreenWidth, g_ScreenHeight);
    g_SingleModeSprite.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder,
                            kSingleModeSheet.archive);
    CreateWorldObjects();
    InstallMessageBox();
    InstallPopupMenus();
    InstallNoticeTicker();
    InstallWorld();
    InstallMapContact();
    InstallCommonKeys();
    hooks::HandleQuickSlotKeys.Install(&::HandleQuickSlotKeys);
    InstallHitMessages();
    hooks::StartItemThrow.Install(&StartItemThrowAction);
    hooks::ResetKeyLatches.Install(&ResetChordState);
    // The hook takes just the text; this wrapper fixes the sender, message kind and target, which
    // keeps the chat constants out of the fight code.
    hooks::ShowFighterChatLine.Install([](std::string_view text) { AddChatMessage(-1, text, kChatNotice, kChatTargetCurrent); });
    InstallChatLookups();
    InstallTextInput();
    RegisterFrontEndScreens();
    hooks::DrawMouseCursor.Install(DrawMouseCursor);
    hooks::ReleaseUiSprites.Install(ReleaseInterfaceSprites);
    hooks::ReleaseClientState.Install(DestroyUiState);
    // Set last: from here on the title state is current, and it relies on the screens and hooks
    // installed above.
    GAME_SUN = kStateTitle;
}

