/*
 * Applies the server's tournament messages to the shared bracket state g_Tournament and moves,
 * heals or arms the fighters' rows to match. HandleTournament reads a sub-code, then, except for a
 * removal, a state byte that it stores before the sub's own reader runs; Announce acts on that
 * state last. The draw, the introduction, the start and the whole bracket are read into locals and
 * checked first, so a bad row throws before those tables change. A bout that runs out of time is
 * settled by a client: the loser's own one reports the winner to the server.
 */
#include "online/rooms/TournamentMessages.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/Options.h"
#include "core/ZoneId.h"
#include "media/TextTable.h"
#include "messages/ChatMessage.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserStats.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapInfo.h"
#include "world/Tournament.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"

namespace {

constexpr uint8_t kSubWelcomeFlag = 50, kSubRemove = 8;
constexpr int16_t kFloatingAbove = 939, kPutDownY = 982;
constexpr int16_t kLeftStartX = 273, kRightStartX = 977, kStartY = 850;
constexpr uint8_t kReportWinner = 1;

// Throwing abandons the whole message, but what was stored before the throw stays, so readers
// check before they write.
void Check(bool ok) {
    if (!ok) throw InvalidPacketException();
}

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void HostLine(const std::string& text) { AddChatMessage(-1, text, kChatSpecial6, kChatTargetField); }

// False as well while there is no local user, so callers need no separate null test.
bool InZone(int zone) {
    const User* me = LocalUser();
    return me && me->zone == zone;
}

// A user row of the place, -1 for none; anything else drops the message.
int16_t ReadRow(PayloadReader& in) {
    const int16_t row = GetI16(in);
    Check(row >= -1 && row < kPlaceUserCount);
    return row;
}

// Turns the -1 that ReadRow lets through into null. Code that wants the user behind a stored row
// goes through here and tests the result.
User* PlaceRow(int row) { return row >= 0 && row < kPlaceUserCount ? UserRow(row) : nullptr; }

// Side 0 stands at x 273 and side 1 at x 977, both at y 850; an empty side is skipped. BoutStart
// heals both to their full HP, while WholeBracket passes false because the bout may already be
// under way and the HP must stay as it is.
void PlaceFighters(bool heal) {
    TournamentBracketState& b = g_Tournament;
    const int16_t xs[2] = {kLeftStartX, kRightStartX};
    for (int side = 0; side < 2; ++side) {
        User* u = PlaceRow(b.fighters[side]);
        if (!u) continue;
        u->x = xs[side];
        u->y = kStartY;
        if (heal) u->SetHp(u->GetMaxHp(), b.fighters[side]);
    }
}

// The left fighter comes first. The index is the side from here on: it picks the start position
// and is what TimeUp compares.
void ReadFighters(PayloadReader& in, int16_t (&out)[2]) {
    out[0] = ReadRow(in);
    out[1] = ReadRow(in);
}

// Stage 0..3 and a pair index inside it (-3 before the first bout).
void ReadBout(PayloadReader& in, uint8_t& stage, int16_t& match) {
    stage = GetU8(in);
    match = GetI16(in);
    // The bout pairs the places match and match + 1, so the second one must exist too: in a stage
    // of 16 places 14 is the highest index accepted, and 15 is refused.
    Check(stage < kBracketStages && (match == kNoBout || (match >= 0 && match + 1 < kBracketStageSize[stage])));
}

void NewDraw(PayloadReader& in) {
    int16_t entrants[16];
    for (int16_t& e : entrants) e = ReadRow(in);
    TournamentBracketState& b = g_Tournament;
    b.introOn = 0;
    b.boutRunning = 0;
    b.matchIndex = kNoBout;
    // The stages are cleared before the sixteen entrants are copied in, so clearing cannot touch
    // the new draw.
    b.ClearStages();
    b.fighters[0] = b.fighters[1] = -1;
    std::copy(std::begin(entrants), std::end(entrants), b.last16);
}

void BoutIntro(PayloadReader& in) {
    uint8_t stage;
    int16_t match, fighters[2];
    ReadBout(in, stage, match);
    ReadFighters(in, fighters);
    TournamentBracketState& b = g_Tournament;
    b.stage = stage;
    b.matchIndex = match;
    b.fighters[0] = fighters[0];
    b.fighters[1] = fighters[1];
    // The two sides start at opposite offsets. Phase and start time are set together with them, so
    // the slide begins from this moment on the local clock.
    b.leftX = -800;
    b.rightX = 800;
    b.introOn = 1;
    b.introPhase = kIntroSlideIn;
    b.introTime = timeGetTime();
    b.boutRunning = 0;
    b.shown = 0;  // the bracket gives way to the bout's introduction
}

void BoutResult(PayloadReader& in) {
    TournamentBracketState& b = g_Tournament;
    b.shown = 1;
    const uint8_t stage = GetU8(in);
    const int16_t position = GetI16(in);
    // A negative position carries no result: the bracket is shown, but the bout's running flag and
    // the fighters stay as they were.
    if (position < 0) return;
    // The winner moves into the next stage, so a result of stage 0 with position 3 fills
    // Stage(1)[3]. The last stage has no next one; for it no winner is read and only the bout is
    // ended.
    if (stage < kBracketStages - 1) {
        Check(position < kBracketStageSize[stage + 1]);
        const int16_t winner = ReadRow(in);
        int64_t exp = 0;
        int16_t gain = 0;
        // Experience and gain are in the message only when there is a winner; reading them for -1
        // would run past its fields.
        if (winner >= 0) {
            exp = static_cast<int64_t>(GetU64(in));
            gain = GetI16(in);
        }
        b.Stage(stage + 1)[position] = winner;
        if (User* u = PlaceRow(winner)) {
            // This is the new total, not an amount to add; the gain is used only in the chat line.
            // The level is derived from the total, so it is recomputed afterwards.
            u->exp = exp;
            u->RecomputeLevel();
            HostLine(u->nickname + Text("_TEXT_MR_EXP__", "님 경험치가") + " " + std::to_string(gain) + " " +
                     Text("_TEXT_MSG_RAISED__", "상승했습니다."));
        }
    }
    b.boutRunning = 0;
    // A fighter still in the air when the bout ends is put down: one at y 900 goes to 982, one at
    // y 950 is left alone.
    for (int16_t row : b.fighters)
        if (User* u = PlaceRow(row); u && u->y < kFloatingAbove) u->y = kPutDownY;
}

void BoutStart(PayloadReader& in) {
    int16_t fighters[2];
    ReadFighters(in, fighters);
    if (MenuDepth() > 0) CloseAllMenus();
    TournamentBracketState& b = g_Tournament;
    b.introOn = 0;
    b.shown = 0;
    b.fighters[0] = fighters[0];
    b.fighters[1] = fighters[1];
    b.boutRunning = 1;
    // onlookers keep their flags: only the fighters' own clients arm the bout
    if (fighters[0] == g_localUserIndex || fighters[1] == g_localUserIndex) {
        // HandleTournamentClose later puts this flag back from g_FightEnabledSaved.
        g_FightEnabled = 1;
        for (int16_t row : fighters)
            if (User* u = PlaceRow(row)) u->hostile = 1;
    }
    PlaceFighters(true);
    b.boutClockStarted = 1;
    b.boutClockStart = timeGetTime();
}

void WholeBracket(PayloadReader& in) {
    int16_t stages[kBracketStages][16];
    // The four stages, the bout and the fighters are read before anything is copied, so a bad row
    // leaves the old bracket whole.
    for (int s = 0; s < kBracketStages; ++s)
        for (int i = 0; i < kBracketStageSize[s]; ++i) stages[s][i] = ReadRow(in);
    uint8_t stage;
    int16_t match, fighters[2];
    ReadBout(in, stage, match);
    ReadFighters(in, fighters);
    TournamentBracketState& b = g_Tournament;
    for (int s = 0; s < kBracketStages; ++s) std::copy_n(stages[s], kBracketStageSize[s], b.Stage(s));
    b.stage = stage;
    b.matchIndex = match;
    b.fighters[0] = fighters[0];
    b.fighters[1] = fighters[1];
    b.introOn = 0;
    b.shown = 0;
    // One fighter present is enough for the bout to count as running.
    b.boutRunning = fighters[0] >= 0 || fighters[1] >= 0;
    // Replaces the state byte that HandleTournament has just stored. HandleTournament passes
    // b.state to Announce, so the announcement follows this value.
    b.state = kTournamentRunning;
    g_TournamentPhase = b.state;
    PlaceFighters(false);
}

// The loser's own client names the winner: the lower HP share loses, the left
// fighter on a tie.
void TimeUp() {
    const TournamentBracketState& b = g_Tournament;
    const int loser = BoutLoserAtTimeUp(BoutHpShare(b.fighters[0]), BoutHpShare(b.fighters[1]));
    // Both fighters' clients work out the same loser, but only the loser's sends, so the server
    // gets one report. An empty losing side sends nothing.
    if (b.fighters[loser] < 0 || b.fighters[loser] != g_localUserIndex) return;
    const User* winner = PlaceRow(b.fighters[1 - loser]);
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kDeathReport));
    PutU8(request, kReportWinner);
    PutString(request, winner ? winner->accountId.c_str() : "");
    SendToGameServer(request);
}

// Runs after the sub's reader, so its values win: with state 2 the bracket is shown even if the
// reader has just hidden it, and states 0 and 1 empty both sides.
void Announce(uint8_t state) {
    TournamentBracketState& b = g_Tournament;
    switch (state) {
    case 0:
        b.fighters[0] = b.fighters[1] = -1;
        b.boutRunning = 0;
        b.shown = 0;
        HostLine(Text("_TEXT_MSG_SAY_MIDAS_WELCOME_TOURNAMENT__",
                      "마이다스 : 토너먼트존에 모여주신 여러분 환영합니다 20초뒤에 토너먼트전을 진행합니다"));
        break;
    case 1:
        b.fighters[0] = b.fighters[1] = -1;
        b.boutRunning = 0;
        HostLine(Text("_TEXT_MSG_SAY_MIDAS_START_TOURNAMENT__", "마이다스 : 지금 부터 대회를 시작하겠습니다"));
        break;
    case 2:
        b.shown = 1;
        HostLine(Text("_TEXT_MSG_SAY_MIDAS_CHECK_MATCHLIST__", "마이다스 : 대진표를 확인해 주세요 (TAB 키)"));
        break;
    default:
        break;
    }
}

}  // namespace

void HandleTournament(PayloadReader& in) {
    const uint8_t sub = GetU8(in);
    // A removal has no state byte, so it is handled before one is read and leaves the stored state
    // alone.
    if (sub == kSubRemove) {
        const int16_t row = GetI16(in);
        RemovePlayerFromBracket(row);
        return;
    }
    const uint8_t state = GetU8(in);
    TournamentBracketState& b = g_Tournament;
    b.state = state;
    g_TournamentPhase = state;
    switch (sub) {
    case 2: NewDraw(in); break;
    case 3: BoutIntro(in); break;
    case 4: BoutResult(in); break;
    case 5: BoutStart(in); break;
    case 6: WholeBracket(in); break;
    case 7: TimeUp(); break;
    case kSubWelcomeFlag: {
        const GameOptions* options = GameData::Instance()->GetGameOptions();
        if (options && (*options)[0]) g_Tournament.zoneFlag = 1;
        break;
    }
    default:
        return;  // 0 and the others only store the state
    }
    Announce(b.state);
}

void HandleBoutWinner(PayloadReader& in) {
    const int16_t row = GetI16(in);
    const bool inArena = InZone(kTournamentZone);
    if (row == -1) {
        if (inArena)
            HostLine(Text("_TEXT_MSG_INEFFECTIVENESS_THISMATCH_NO_EXIST_ANYBODY__", "둘다 없으므로 이번경기는 무효입니다"));
        return;
    }
    User* u = PlaceRow(row);
    if (!u) return;
    // The name panel is shown in whatever zone the local user is; the rewards and the chat line
    // below are for the arena only.
    if (g_pUiState) {
        g_pUiState->infoPanelBText = u->nickname;
        g_pUiState->ShowInfoPanel(1);
    }
    if (!inArena) return;
    const uint64_t exp = GetU64(in);
    const uint64_t money = GetU64(in);
    // Both values are new totals. The two 500s in the line are fixed text and are not worked out
    // from them.
    u->exp = static_cast<int64_t>(exp);
    u->money = static_cast<int64_t>(money);
    u->RecomputeLevel();
    std::string line = u->nickname + Text("_TEXT_MR_EXP2__", "님 경험치") + " 500, " +
                       Text("_TEXT_RAISED_TUBO_500__", "투보 500 상승했습니다");
    // The limit counts bytes, not characters.
    if (line.size() > 255) line.resize(255);
    HostLine(line);
}

void HandleTournamentClose(PayloadReader&) {
    g_FightEnabled = g_FightEnabledSaved;
    // the zone the arena was entered from: inside it the current zone is always
    // the arena's, and its players would stay in a closed arena
    const int zone = g_MapInfo ? g_MapInfo->requestZone : -1;
    // An entry zone other than these two, or no map info, leaves the user where they are.
    if (zone == kMainVillageZone) RequestZoneChange(kMainVillageZone, 5, 1);
    else if (zone == 528) RequestZoneChange(528, 3, 1);
}

void HandleTournamentFlags(PayloadReader& in) {
    // Both bytes are read before either is stored, so a failed read changes neither flag.
    const uint8_t running = GetU8(in);
    const uint8_t zoneFlag = GetU8(in);
    g_Tournament.running = running;
    g_Tournament.zoneFlag = zoneFlag;
}
