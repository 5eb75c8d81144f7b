/*
 * Brings the game from bare devices to the title screen. CreateUiObjects makes what must exist
 * before the screens; InitScreens then sets up drawing, calls CreateWorldObjects to load the
 * shared sheets, and lets each subsystem install its hooks. InstallLowerSeams is the part of that
 * sequence that fills the libraries' upward calls. The title state is set last, when the installs
 * have run.
 */
#include "app/frame/StartUp.h"

#include "app/arcade/ArcadeWays.h"
#include "app/arcade/ComicViewer.h"
#include "app/arcade/GuideBook.h"
#include "app/arcade/BotInstall.h"
#include "app/kit/FrameRate.h"
#include "app/arcade/FrontEnd.h"
#include "app/frame/ShutDown.h"
#include "app/items/ItemUse.h"
#include "app/arena/KnockOutReports.h"
#include "app/frame/MissionLinks.h"
#include "app/mixing/Bank.h"
#include "app/shops/PersonalShop.h"
#include "app/mixing/ExchangeScreens.h"
#include "items/ItemReveal.h"
#include "app/mixing/MixingScreens.h"
#include "app/shops/CashShop.h"
#include "app/items/CouponMenus.h"
#include "app/shops/GoldBarShop.h"
#include "app/social/GuildWindow.h"
#include "app/arcade/SkillWindow.h"
#include "app/shops/NpcShops.h"
#include "app/shops/TradeWindow.h"
#include "app/arcade/RankingScreen.h"
#include "app/rooms/RoomScreens.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneScreen.h"
#include "app/frame/seams/EnemiesSeamsInstall.h"
#include "app/frame/seams/FightSeamsInstall.h"
#include "app/frame/seams/ItemsSeamsInstall.h"
#include "app/frame/seams/HudSeamsInstall.h"
#include "app/frame/seams/MessagesSeamsInstall.h"
#include "app/frame/seams/OnlineSeamsInstall.h"
#include "app/frame/seams/WorldSeamsInstall.h"
#include "items/CashItemPictures.h"
#include "core/GameData.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "effects/Dust.h"
#include "effects/LightOverlay.h"
#include "effects/PlayerSeamsInstall.h"
#include "effects/WorldSeamsInstall.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyInstall.h"
#include "enemies/EnemyLoop.h"
#include "enemies/FightSeamsInstall.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChangeTable.h"
#include "enemies/MovingPlatforms.h"
#include "enemies/PlayerSeamsInstall.h"
#include "enemies/WorldSeamsInstall.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/KeyChords.h"
#include "fight/MapContact.h"
#include "fight/PlayerSeamsInstall.h"
#include "fight/Projectiles.h"
#include "fight/ThrownObjectHits.h"
#include "fight/ThrownObjects.h"
#include "fight/WorldSeamsInstall.h"
#include "fight/moves/MoveSets.h"
#include "hud/HudInstall.h"
#include "hud/HudSprites.h"
#include "hud/MessagesSeamsInstall.h"
#include "hud/PlayerSeamsInstall.h"
#include "hud/QuickSlots.h"
#include "hud/WorldSeamsInstall.h"
#include "items/ItemPictures.h"
#include "media/Display.h"
#include "world/VisualScene.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "player/BuffLookup.h"
#include "player/CharacterAssetSet.h"
#include "player/PetAnimations.h"
#include "player/PetSheets.h"
#include "player/FishingDraw.h"
#include "player/MobileSheets.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/PlayerSeamsInstall.h"
#include "world/UserList.h"
#include "world/WorldInstall.h"
#include "world/WorldRows.h"

// Goes library by library: the world's slots first, then those of player, items, messages, HUD and
// online. The FromX variants fill slots of the same library from another one. The slots of fight
// and enemies are not filled here but at the end of InitScreens, so a new seam for those belongs
// there.
void InstallLowerSeams() {
    InstallWorldSeams();
    InstallWorldSeamsFromEnemies();
    InstallWorldSeamsFromFight();
    InstallWorldSeamsFromEffects();
    InstallWorldSeamsFromHud();
    InstallPlayerSeamsFromWorld();
    InstallPlayerSeamsFromEnemies();
    InstallPlayerSeamsFromFight();
    InstallPlayerSeamsFromEffects();
    InstallPlayerSeamsFromHud();
    InstallItemsSeams();
    InstallMessagesSeams();
    InstallMessagesSeamsFromHud();
    InstallHudSeams();
    InstallOnlineSeams();
}

// Nothing here reports a result to the caller, so a failure inside one of these calls does not
// stop the start-up at this point.
void CreateUiObjects() {
    CreateUiState();
    LoadCursorSprite();
    InitSound();
    InitAllUsers();
}

// Needs the drawing pages, so InitScreens calls it only after creating them. Several of these
// loads have a matching step in the release table of ShutDown.cpp; a new load that owns resources
// needs one too.
void CreateWorldObjects() {
    LoadInterfaceSprites();
    LoadMobileSheets();
    LoadItemPictures();
    LoadCashItemPictures();
    LoadBuffIcons();
    InitBodySizeTable();
    LoadPetMissileAnimations();
    LoadPetSheets();
    LoadFishingSheets();
    // the message box's OK button and the shared close button
    MessageBoxOkButton().Init(kMessageBoxOkX, kMessageBoxOkY, kOkButtonFrame, kOkButtonFrame + 1, kOkButtonFrame + 2,
                              0, 0);
    // Both buttons take three consecutive frames counted from a base: a base of 10 would use 10,
    // 11 and 12. The sheet must keep those frames side by side.
    CloseButton().Init(kCloseButtonX, kCloseButtonY, kCloseButtonFrame, kCloseButtonFrame + 1, kCloseButtonFrame + 2,
                       0, 0);
    LayoutChatLogs();
    // Page 2 must already exist; InitScreens creates it before calling this function.
    SetPageColorKey(2);
    RestartIntervalTimer();
    SaveAccessibilityKeys();
    // Released again by the last step of the table in ShutDown.cpp.
    CreateLightOverlay();
}

// Runs once, after CreateUiObjects. The order is drawing first, then shared objects, then hooks
// and screens, and finally the state that starts the title.
void InitScreens() {
    // 50 steps a second leaves 20 ms for each step.
    SetFrameRate(50);
    CreateUiFonts();
    // WindowProc hides the system cursor again on every hit test, since the game has loaded a
    // cursor sprite of its own.
    ShowSystemCursor(false);
    // Both pages take their size from the screen globals, so these must hold their final values by
    // now.
    CreatePage(1, g_ScreenWidth, g_ScreenHeight);
    CreatePage(2, g_ScreenWidth, g_ScreenHeight);
    g_SingleModeSprite.Load(kSingleModeSheet.path, kSingleModeSheet.entry, kSingleModeSheet.folder,
                            kSingleModeSheet.archive);
    CreateWorldObjects();
    InstallWorld();
    InstallLowerSeams();
    InstallFieldServices();
    InstallEnemies();
    InstallMovingPlatforms();
    InstallMoveSets();
    InstallProjectiles();
    InstallHud();
    // WindowProc also calls this on WM_CREATE, so the install has to bear being run more than
    // once.
    InstallTextInput();
    RegisterFrontEndScreens();
    InstallZoneScreen();
    InstallArcadeWays();
    InstallBattleRoom();
    InstallRankingScreen();
    InstallNpcShops();
    GoldBarShop::Install();
    InstallCashShop();
    RegisterCouponMenus();
    InstallTradeWindow();
    InstallBank();
    InstallPersonalShop();
    InstallComicViewer();
    InstallGuideBook();
    InstallExchangeScreens();
    InstallMixingWindow();
    InstallSkillWindow();
    InstallGuildWindow();
    // This screen has no install function of its own here: its update and draw functions are
    // registered directly for its state.
    RegisterScreen(kStateVisualScene, &UpdateVisualScene, &DrawVisualScene);
    InstallMissions();
    // The remaining seams, for fight and enemies, come after the screens and missions are in
    // place.
    InstallFightSeamsFromEnemies();
    InstallFightSeams();
    InstallEnemiesSeams();
    // Set last, so the title does not become the current state before its screens and hooks are
    // installed.
    GAME_SUN = kStateTitle;
}
