#include "app/frame/GameMain.h"

#include <algorithm>

#include "app/arena/ArenaBoards.h"
#include "app/items/ChoiceLists.h"
#include "app/arcade/ComicViewer.h"
#include "app/frame/Frame.h"
#include "app/kit/FrameRate.h"
#include "app/social/GuildWindow.h"
#include "app/shops/PersonalShop.h"
#include "app/arcade/FrontEnd.h"
#include "app/frame/GameDataInit.h"
#include "app/frame/HookReport.h"
#include "app/frame/ShutDown.h"
#include "app/kit/KeyConfig.h"
#include "app/frame/Replay.h"
#include "app/rooms/RoomScreens.h"
#include "app/arcade/SkillWindow.h"
#include "app/social/SocialMenus.h"
#include "app/frame/StartUp.h"
#include "app/shops/TradeWindow.h"
#include "app/frame/WindowProc.h"
#include "app/zone/ZoneScreen.h"
#include "app/frame/seams/CoreSeamsInstall.h"
#include "app/frame/seams/MediaSeamsInstall.h"
#include "app/frame/seams/PlayerSeamsInstall.h"
#include "app/frame/seams/UiSeamsInstall.h"
#include "core/Controller.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/Options.h"
#include "effects/LightOverlay.h"
#include "enemies/EnemySlots.h"
#include "fight/Projectiles.h"
#include "enemies/MissionInstall.h"
#include "enemies/MissionState.h"
#include "items/CashShopState.h"
#include "items/Item.h"
#include "items/MixState.h"
#include "items/ItemPictures.h"
#include "items/Quest.h"
#include "items/TradeState.h"
#include "items/ShopGoods.h"
#include "media/CSound.h"
#include "media/Display.h"
#include "media/SoundFrontDoor.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "net/SocketPump.h"
#include "online/road/LoginState.h"
#include "online/road/OnlineRoad.h"
#include "online/road/ServerConnections.h"
#include "messages/ChatCommand.h"
#include "messages/ChatLog.h"
#include "ui/NoticeTicker.h"
#include "platform/Clock.h"
#include "platform/CrashReport.h"
#include "platform/QuitSignal.h"
#include "platform/EventScript.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"
#include "player/LevelTable.h"
#include "player/MobileSheets.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserOperations.h"
#include "player/UserStats.h"
#include "player/UserUpkeep.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"
#include "ui/UiResources.h"
#include "ui/UiSeams.h"
#include "ui/UiState.h"
#include "world/DungeonWorld.h"
#include "world/Room.h"
#include "world/UserList.h"
#include "world/GuildMarks.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/Room.h"
#include "world/Npc.h"
#include "world/RankingList.h"
#include "world/WorldInstall.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"

namespace {

constexpr const char* kCrashLogFile = "ErrorLog2.txt";
std::vector<std::string> g_CollectedNames;

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// A text as one probe word: spaces become underscores, nothing is "-".
std::string ProbeWord(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text.empty() ? "-" : text;
}

std::string LastChatLine(ChatLogId id) {
    const ChatLog& log = GetChatLog(id);
    return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
}

// Who shows a speech balloon (row:first line, in row order) and the ticker's
// running line.
std::string ChatProbeText() {
    std::string balloons;
    for (int i = 0; i < kUserCount; ++i) {
        const User* u = UserRow(i);
        if (u && u->present && u->balloonTime > 0)
            balloons += (balloons.empty() ? "" : ",") + std::to_string(i) + ":" + u->balloonLines[0];
    }
    const NoticeTicker* ticker = GameData::Instance()->GetNoticeTicker();
    const NoticeLine* running = ticker ? ticker->First() : nullptr;
    return " balloons=" + ProbeWord(balloons) + " ticker=" + ProbeWord(running ? running->body : "");
}

// The card box and the character cards, each "slot:fighter:grade" ("-" for
// none, a new skill's option as ":option" after it), the buffs and the pet's
// name: " cards=... characters=... buffs=index,... petname=N".
std::string CardsProbeText(const User& u) {
    auto list = [](const Card* cards, int count) {
        std::string text;
        for (int slot = 0; slot < count; ++slot) {
            const Card& c = cards[slot];
            if (c.IsEmpty()) continue;
            text += (text.empty() ? "" : ",") + std::to_string(slot) + ":" + std::to_string(c.GetCharacter()) + ":" +
                    std::to_string(c.GetGrade());
            for (int option = 7; option <= 11; ++option)
                if (c.GetOptionValue(option) >= 0) text += ":" + std::to_string(option);
        }
        return text.empty() ? std::string("-") : text;
    };
    std::vector<Buff*> buffs;
    u.buffs.GetAll(buffs);
    std::string active;
    for (const Buff* b : buffs) active += (active.empty() ? "" : ",") + std::to_string(b->GetIndex());
    return " cards=" + list(u.cards, kCardSlotCount) + " characters=" + list(u.characters, kCharacterRecordCount) +
           " buffs=" + (active.empty() ? "-" : active) + " petname=" + ProbeWord(u.pet.GetName());
}

// The dungeon world map: " page=P lit=E,... choice=C": the entries whose
// highlight shows ("-" for none) and the entry the party leader points at.
std::string DungeonWorldProbeText() {
    std::string lit;
    for (int i = 0; i < kDungeonEntryCount; ++i)
        if (g_DungeonWorld.highlightAlpha[i] < 256) lit += (lit.empty() ? "" : ",") + std::to_string(i);
    return " page=" + std::to_string(g_DungeonWorld.page) + " lit=" + ProbeWord(lit) +
           " choice=" + std::to_string(g_DungeonWorld.leaderChoice);
}

// The local holdings: " money=M cash=C inv=page:slot:item,... worn=slot:item,...
// punch=P defence=D dress=R": the worn items of the fighter played ("-" for
// none), the totals as the inventory panel shows them and the colour row its
// body is drawn in (-1: its own colours).
std::string HoldingsProbeText() {
    const User* u = LocalUser();
    if (!u) return {};
    std::string inv, worn;
    for (int page = 0; page < kInventoryPages; ++page)
        for (int slot = 0; slot < kInventoryPageSize; ++slot)
            if (const Item& item = u->inventory[page][slot]; !item.IsEmpty())
                inv += (inv.empty() ? "" : ",") + std::to_string(page) + ":" + std::to_string(slot) + ":" +
                       std::to_string(item.GetIndex());
    if (const Item* set = u->GetEquipmentSet(u->characterType))
        for (int slot = 1; slot < kEquipmentSlotCount; ++slot)
            if (!set[slot].IsEmpty())
                worn += (worn.empty() ? "" : ",") + std::to_string(slot) + ":" + std::to_string(set[slot].GetIndex());
    return " money=" + std::to_string(u->money) + " cash=" + std::to_string(u->cash) +
           " inv=" + (inv.empty() ? "-" : inv) + " worn=" + (worn.empty() ? "-" : worn) +
           " punch=" + std::to_string(u->GetPunchPower(0, 1)) +
           " defence=" + std::to_string(u->GetTotalDefence()) +
           " dress=" + std::to_string(u->GetBodyColourRow(u->characterType)) + CardsProbeText(*u);
}

// Pago's item screens (the item mix, the enchant, the unbind): " result=" the
// item the screen shows as its outcome, "index:punch:enchants-left:character",
// "-" for none.
bool IsItemWorkState() {
    return GAME_SUN == kStateItemMix || GAME_SUN == kStateEnchant || GAME_SUN == kStateUnbind;
}
std::string ItemWorkProbeText() {
    const User* u = LocalUser();
    const ItemMixState& m = g_ItemMix;
    const Item* item = u && m.HasResult() && m.resultPage < kInventoryPages && m.resultSlot < kInventoryPageSize
                           ? &u->inventory[m.resultPage][m.resultSlot]
                           : nullptr;
    if (!item || item->IsEmpty()) return " result=-";
    constexpr int kEnchantsLeftOption = 19;
    return " result=" + std::to_string(item->GetIndex()) + ":" + std::to_string(item->GetPunchPower()) + ":" +
           std::to_string(item->GetOptionValue(kEnchantsLeftOption)) + ":" +
           std::to_string(static_cast<uint8_t>(item->GetCharacter()));
}

// The guild marks loaded and those whose download failed: " marks=A,B nomarks=C", "-" for none.
std::string GuildMarkProbeText() {
    auto list = [](int state) {
        std::string ids;
        for (int id : TheGuildMarkList().IdsInState(state)) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        return ids.empty() ? std::string("-") : ids;
    };
    return " marks=" + list(kGuildMarkLoaded) + " nomarks=" + list(kGuildMarkDownloadFailed);
}

// The ranking page: " ranking=KIND,FIRST,PENDING rows=RANK:NAME:LEVEL,..." of
// the rows shown with a rank.
std::string RankingProbeText() {
    const RankingList& list = g_RankingList;
    std::string rows;
    for (int i = 0; i < kRankingRowsShown; ++i) {
        const RankingRow& r = list.rows[i];
        if (r.rank < 0) continue;
        rows += (rows.empty() ? "" : ",") + std::to_string(r.rank) + ":" + ProbeWord(r.name) + ":" +
                std::to_string(r.level);
    }
    return " ranking=" + std::to_string(list.kind) + "," + std::to_string(list.firstRank) + "," +
           std::to_string(list.requestPending) + " rows=" + (rows.empty() ? "-" : rows);
}

// The tracked quest: " quest=INDEX:COUNTERS exp=E", "quest=-" when none.
std::string QuestProbeText() {
    const User* u = LocalUser();
    std::string text = " quest=";
    if (!g_QuestTracker.IsActive()) {
        text += "-";
    } else {
        text += std::to_string(g_QuestTracker.GetQuest().GetIndex()) + ":";
        const std::vector<int32_t>& counters = g_QuestTracker.Counters();
        for (size_t k = 0; k < counters.size(); ++k) text += (k ? "," : "") + std::to_string(counters[k]);
    }
    return text + " exp=" + std::to_string(u ? u->exp : 0);
}

// The rows of the server list or the channel list: " rows=N".
std::string ListedRowsProbeText() {
    const LoginState& login = GetLoginState();
    const long rows = GAME_SUN == kStateServerSelect
                          ? std::count_if(login.servers.begin(), login.servers.end(),
                                          [](const ServerEntry& s) { return !s.displayName.empty(); })
                          : std::count_if(login.channels.begin(), login.channels.end(),
                                          [](const ChannelEntry& c) { return c.port > 0; });
    return " rows=" + std::to_string(rows);
}

// What a game-server session holds (on the road's screens: what is left of
// it): " session=" users in the zone lists and the place's lists, present rows,
// rooms listed, projectiles, filled trade cells, the own-player flag; all 0
// once left.
std::string SessionProbeText() {
    int listed = g_PlaceUsers.Count() + g_WaitingUsers.Count();
    for (const UserList& list : g_ZoneUserLists) listed += list.Count();
    int present = 0;
    for (int row = 0; row < kPlaceUserCount; ++row)
        if (const User* u = UserRow(row); u && u->present) ++present;
    int rooms = 0;
    for (const RoomListEntry& e : g_RoomList) rooms += e.inUse ? 1 : 0;
    int goods = 0;
    for (const TradeSide& side : g_Trade.sides)
        for (int cell = 0; cell < kTradeCells; ++cell) goods += side.CellFilled(cell) ? 1 : 0;
    return " session=" + std::to_string(listed) + "," + std::to_string(present) + "," + std::to_string(rooms) + "," +
           std::to_string(GetProjectileManager().Count()) + "," + std::to_string(goods) + "," +
           std::to_string(g_InWorld ? 1 : 0);
}

}  // namespace

int GameMainEntry(int argc, char** argv) {
    // a crash anywhere leaves its report beside the game
    plat::InstallCrashReport(kCrashLogFile);
    // Ctrl+C and SIGTERM close the game whatever box is open
    plat::InstallQuitSignals();
    // the launcher's hand-off into a fresh login state; none given, the game starts as ever
    ResetLoginState();
    if (!ReadLauncherCommandLine(argc, argv)) return 0;
    // an input script drives the program headless in end-to-end tests
    plat::LoadEventScriptFromEnvironment();
    SeedGameRandom();
    plat::SetScriptTracer(&StateTraceText);
    plat::SetScriptProbe([] {
        std::string text = "state=" + std::to_string(GAME_SUN);
        if (g_pGame) {
            // the configurable bindings, in the order of the key file
            text += " keys=";
            for (int s = kFirstConfigurableSlot; s < kKeySlotCount; ++s) text += static_cast<char>(g_pGame->keys[s]);
        }
        // the fighting screens show the local row's place and action
        if (GAME_SUN == kStateZone || GAME_SUN == kStateTraining || GAME_SUN == kStateMatch ||
            GAME_SUN == kStateTeleport)
            text += ZoneProbeText();
        // the dungeon world map's page, the stages lit on it and the party leader's pointer
        if (GAME_SUN == kStateDungeonWorldMap) text += DungeonWorldProbeText();
        // the world map's mode (0 closed, 1 a region's map, 2 the overview) and the region shown
        if ((GAME_SUN == kStateZone || GAME_SUN == kStateTeleport) && g_pWorldMap)
            text += " worldmap=" + std::to_string(g_pWorldMap->mode) + "," + std::to_string(g_pWorldMap->region);
        if (GAME_SUN == kStateWaitingRoom || GAME_SUN == kStateMatchLoading || GAME_SUN == kStateMatch ||
            GAME_SUN == kStateMatchEnd || GAME_SUN == kStateMatchResult)
            text += RoomProbeText();
        // the room lobby: the rooms its list holds
        if (GAME_SUN == kStateRoomLobby)
            text += " listed=" + std::to_string(std::count_if(std::begin(g_RoomList), std::end(g_RoomList),
                                                              [](const RoomListEntry& e) { return e.inUse != 0; }));
        // the arcade modes cleared so far and a mission's board (1) or failure panel (2)
        if (GAME_SUN == kStateArcadeMenu)
            text += " cleared=" + std::to_string(g_ArcadeModeCleared[0]) + std::to_string(g_ArcadeModeCleared[1]) +
                    std::to_string(g_ArcadeModeCleared[2]);
        if (GAME_SUN == kStateZone) text += SocialProbeText();
        if (GAME_SUN == kStateZone) text += " board=" + std::to_string(g_MissionBoardOn ? 1 + g_MissionFailed : 0);
        if (GAME_SUN == kStateTrade) text += TradeProbeText() + " tradeline=" + ProbeWord(LastChatLine(ChatLogId::kTrade));
        if (GAME_SUN == kStateZone) text += ChatProbeText();
        // the market's stalls and the personal shop shown
        if (GAME_SUN == kStateZone || GAME_SUN == kStatePersonalShop) text += PersonalShopProbeText();
        if (GAME_SUN == kStatePersonalShop) text += " menu=" + std::to_string(MenuIdAt(MenuDepth()));
        // the skill points, in the window and in the field where the game menu opens it
        if (GAME_SUN == kStateSkillPoints || GAME_SUN == kStateZone) text += SkillWindowProbeText();
        if (GAME_SUN == kStateSkillPoints) text += " box=" + std::to_string(g_MessageBox.open ? 1 : 0);
        // what the player owns and wears, in the zone, the NPC shops and the trade
        if (IsNpcShopState() || IsItemWorkState()) text += " menu=" + std::to_string(MenuIdAt(MenuDepth()));
        if (GAME_SUN == kStateZone || IsNpcShopState() || GAME_SUN == kStateTrade || IsItemWorkState())
            text += HoldingsProbeText() + " box=" + std::to_string(g_MessageBox.open ? 1 : 0);
        // Miu's card mixes: their question and the cards they take
        if (GAME_SUN == kStateCardMix || GAME_SUN == kStateJobChangeCardMix || GAME_SUN == kStateCardConversion ||
            GAME_SUN == kStateNewSkillCardMix)
            text += " menu=" + std::to_string(MenuIdAt(MenuDepth())) + HoldingsProbeText() +
                    " box=" + std::to_string(g_MessageBox.open ? 1 : 0);
        // the field's and Pago's boxes: the first line, "-" when none is open
        if (GAME_SUN == kStateZone || IsItemWorkState())
            text += " boxline=" + ProbeWord(g_MessageBox.open ? g_MessageBox.lines[0] : "");
        if (IsItemWorkState()) text += ItemWorkProbeText();
        if (GAME_SUN == kStateZone) text += QuestProbeText();
        // the guild marks drawn so far beside names
        if (GAME_SUN == kStateZone) text += GuildMarkProbeText();
        // the guild window's section and the local guild, and who wears a guild
        if (GAME_SUN == kStateGuildWindow || GAME_SUN == kStateZone) text += GuildWindowProbeText();
        if (GAME_SUN == kStateZone) text += GuildRowsProbeText();
        // the tournament bracket and the loaded arena sheet; the winner card's name ("-" while it is not up)
        if (GAME_SUN == kStateZone)
            text += ArenaProbeText() + " winner=" +
                    ProbeWord(g_pUiState && g_pUiState->infoPanelBShown ? g_pUiState->infoPanelBText : "");
        if (GAME_SUN == kStateRanking) text += RankingProbeText();
        // the local fisher's state and the pet that follows it
        if (GAME_SUN == kStateZone) text += FishingPetProbeText();
        // the item reveal running over the field (0: none), how many of its cards lie face up and
        // whether a box has stopped rolling (the first card's stop)
        if (GAME_SUN == kStateZone) {
            int faceUp = 0;
            const bool running = g_CashShop.RevealRunning();
            const bool cards = g_CashShop.revealKind == kRevealFiveCards || g_CashShop.revealKind == kRevealTenCards;
            for (int i = 0; i < kRevealCardCount && cards; ++i)
                faceUp += g_CashShop.active[i] && g_CashShop.steps[i] >= kRevealedStep ? 1 : 0;
            text += " reveal=" + std::to_string(g_CashShop.revealKind) + "," + std::to_string(faceUp) + "," +
                    std::to_string(running ? g_CashShop.stopRequested[0] : 0);
        }
        // the ridden mobile's animation kind, -1 on foot
        if (GAME_SUN == kStateZone) text += " mobile=" + std::to_string(g_UiSeams.LocalMobileAniIndex());
        // what is ridden, shot and grown, here and by the player shown beside
        if (GAME_SUN == kStateZone) text += RideProbeText();
        // the comic viewer's comic and page
        if (GAME_SUN == kStateComicSecondMode)
            text += " comic=" + TheMovieHouse().comicName + "," + std::to_string(TheMovieHouse().currentPage);
        if (OnlineRoadConfigured()) text += " loggedIn=" + std::to_string(GameServerLoggedIn() ? 1 : 0);
        // the road's box: its first line, "-" when none is open
        if (OnlineRoadConfigured() && GAME_SUN <= kStateCharacterCreate)
            text += " roadbox=" + ProbeWord(g_MessageBox.open ? g_MessageBox.lines[0] : "");
        // the rows the server list and the channel list show, which come with a server's answer
        if (GAME_SUN == kStateServerSelect || GAME_SUN == kStateChannelSelect) text += ListedRowsProbeText();
        // what the session holds, on the road, in the field and in the room lobby, and the field's music track
        if (OnlineRoadConfigured() &&
            (GAME_SUN <= kStateCharacterCreate || GAME_SUN == kStateZone || GAME_SUN == kStateRoomLobby))
            text += SessionProbeText();
        if (OnlineRoadConfigured() && GAME_SUN == kStateZone) text += " music=" + std::to_string(g_CurrentMusicTrack);
        return text;
    });
    // requests leave through the game-server connection when the road is configured
    if (OnlineRoadConfigured()) SetSendSink(&GameServerSendSink());
    int result = InitGame(1);
    SetSendSink(nullptr);
    ReleaseTextTable();
    return result != 0 ? 1 : 0;
}

// The seams of core, media, the interface and the player rows, and the key
// configuration screen.
void InstallGameHooks() {
    InstallCoreSeams();
    InstallMediaSeams();
    InstallUiSeams();
    InstallPlayerSeams();
    InstallServerScreenActions();
    RegisterKeyConfigScreen();
}

int EnsureDisplay16Bit() {
    // The pages are 16-bit in memory and converted when presented, so any
    // desktop depth serves.
    return 1;
}

int InitGame(int showCommand) {
    g_pGame = new Game();
    InstallGameHooks();
    LevelTable::Build(65);

    if (InitGameData() < 0) {
        plat::SystemMessageBox(Text("_TEXT_MSGBOX_INIT_ERROR__", "초기화 에러"), Text("_TEXT_MSGBOX_ERROR__", "에러"), MB_OK);
        return 0;
    }
    LoadOptions();
    // the saved bindings hold from the start, not only once the key screen opened
    g_pGame->ReadKeyBindings();
    if (!EnsureDisplay16Bit()) {
        plat::SystemMessageBox(Text("_TEXT_MSG_NOT_CHANGE_16BIT__",
                                    "자동 16비트 색 변환에 실패 했습니다. 수동으로 16비트 색 변환후 다시 게임을 실행해 주세요."),
                               Text("_TEXT_MSGBOX_INIT_ERROR__", "초기화 에러"), MB_OK);
        return 0;
    }
    const char* title = Text("_TEXT_GAME_TITLE__", "텀블 브롤 온라인");
    int answer = plat::SystemMessageBox(Text("_TEXT_MSGBOX_FULL_SCREEN_MODE_YN__", "풀스크린 모드 (Y/N)"), title, MB_YESNO);
    int windowed = answer == IDYES ? 0 : 1;
    // the guild marks load and download beside the game from before the window on
    TheGuildMarkList().SetBaseUrl(GuildMarkBaseUrlFromSettings());
    TheGuildMarkList().StartWorker();
    if (InitDisplay(g_hWnd, nullptr, showCommand, 5, 16, title, windowed) != 0) return 0;
    // a launcher that gave no arguments may have left the hand-off on the clipboard
    if (!LauncherArgumentsGiven()) ReadLauncherClipboard(plat::GetSetting(kHandoffPassSetting, ""));
    CreateUiObjects();
    InitScreens();
    InitJoystick();
    ReportEmptyHooks();
    RunMainLoop();
    return 1;
}

void PumpMessages() {
    WinMsg msg;
    while (plat::PeekWindowMessage(msg, true)) {
        if (msg.message == WM_QUIT) {
            plat::PostWindowMessage(msg);
            return;
        }
        WindowProc(g_hWnd, msg.message, msg.wParam, msg.lParam);
    }
}

int RunMainLoop() {
    plat::ShowGameWindow(g_hWnd);
    while (!g_bGameExit) {
        SetAppActive(plat::WindowHasFocus() ? 1 : 0);
        // the connections' events, taken with the window messages
        PumpSocketEvents();
        WinMsg msg;
        if (plat::PeekWindowMessage(msg, true)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            WindowProc(g_hWnd, msg.message, msg.wParam, msg.lParam);
        } else {
            RunFrame();
            if (g_bGameExit || IsStepDue()) continue;
            // nothing to do until the next step: a script's clock moves on to it,
            // and a nap lets the servers and peers run
            if (plat::AdvanceScriptClock()) {
                plat::WaitForWindowMessage(1);
                continue;
            }
            // sleep until it is due, waking for a message
            const uint32_t gameNow = timeGetTime();
            const int due = g_FramePeriod - g_FrameAccumulator - static_cast<int>(gameNow - g_LastFrameTime);
            // a clock put in by a test stands still while we sleep: only nap
            const bool realClock = plat::RealTimeMs() - gameNow <= 1;
            plat::WaitForWindowMessage(realClock && due > 1 ? static_cast<uint32_t>(due) : 1);
        }
    }
    ShowLauncherWindows(1);
    ReleaseAll();
    // the safe-shutdown log record goes through the log layer when it exists
    return 0;
}

void ReleaseTextTable() { TextTable::DestroyAndFree(); }

int ReadRegistryString(const std::string& root, const std::string& subkey, const std::string& valueName,
                       const std::string& defaultText, char* buffer, size_t bufferSize) {
    const std::string name = root + "\\" + subkey + "\\" + valueName;
    const std::string missing = "\x01";
    const std::string v = plat::GetSetting(name, missing);
    if (v == missing) {
        plat::CopyTextBounded(buffer, bufferSize, defaultText);
        return 0;
    }
    plat::CopyTextBounded(buffer, bufferSize, v);
    return 1;
}

int WriteRegistryString(const std::string& root, const std::string& subkey, const std::string& valueName,
                        const std::string& text) {
    return plat::SetSetting(root + "\\" + subkey + "\\" + valueName, text) ? 1 : 0;
}

void DeleteFolderTree(const std::string& pattern) {
    std::string norm = pattern;
    for (char& c : norm)
        if (c == '\\') c = '/';
    const size_t slash = norm.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : norm.substr(0, slash + 1);
    for (const std::string& name : plat::ListMatching(norm)) {
        if (name.empty() || name[0] == '.') continue;
        const plat::EntryKind kind = plat::EntryKindOf(dir + name);
        if (kind == plat::EntryKind::Folder) {
            DeleteFolderTree(dir + name + "/*");
            plat::RemoveFolder(dir + name);
        } else if (kind == plat::EntryKind::File) {
            plat::RemoveFile(dir + name);
        }
    }
}

int CollectFileNames(const std::string& pattern) {
    int n = 0;
    for (const std::string& name : plat::ListMatching(pattern)) {
        if (name.empty() || name[0] == '.') continue;
        // the list has room for a thousand names and no more
        if (g_CollectedNames.size() >= static_cast<size_t>(kCollectedNamesMax)) break;
        g_CollectedNames.push_back(name);
        ++n;
    }
    return n;
}

const std::vector<std::string>& CollectedFileNames() { return g_CollectedNames; }
