// The result screen (state 10): every member's gains counting up in two
// columns, three closed reward boxes of which the player opens one, and the
// way back to the waiting room once nothing has changed for seven seconds.
// The option record chooses between the pick and the display without a pick.
#include <algorithm>
#include <vector>

#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "enemies/Bot.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/CharacterAssetSet.h"
#include "player/LevelTable.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomRequests.h"
#include "world/WorldRows.h"

namespace {

// Bytes of the option record: 44 shows the result without a pick; 45 then
// shows the boxes to a winning local player only.
constexpr int kOptionNoPick = 44;
constexpr int kOptionWinnersSeeBoxes = 45;

constexpr int kBoxLeft = 416, kBoxGap = 125, kBoxWidth = 105, kBoxTop = 438, kBoxBottom = 578;
constexpr int kBoxCount = 3;
constexpr int kCardGlowX = 250, kCardGlowY = 317;  // the won card's pulsing glow
// the won card (120 x 150) lies in its opened box, clear of the winners' column
constexpr int kCardInBoxX = -7, kCardInBoxY = -5;
constexpr int kCountUpStep = 10;
constexpr uint8_t kLastClosedStep = 8;  // the opening goes on up to 9, the opened box
constexpr uint8_t kOpenedStep = 9;
constexpr uint32_t kOpeningStepMs = 199;  // more than this between two steps
constexpr uint32_t kBlinkMs = 499;
constexpr uint32_t kAutoPickMs = 4999;  // more than this without a change
constexpr uint32_t kLeaveMs = 7000;
constexpr int kWaitingRoomMusic = 4;

constexpr int kRowTop = 87, kRowGap = 34, kWinnersX = 18, kOthersX = 407;
constexpr int kTopLevel = 65;
constexpr int kLevelUpMarkFrame = 38;  // of the interface sheet
constexpr COLORREF kRed = 0x000000FF;

// Frames of "Result.spr".
enum ResultFrame {
    kBackgroundFrame = 0,
    kClosedBoxFrame = 1,
    kWinnersHeader = 2,
    kOthersHeader = 3,
    kCurrencyFrame = 4,
    kExperienceFrame = 5,
    kPlainPrizeFrame = 6,
    kOpeningFrameA = 7,
    kOpeningFrameB = 8,
    kOpenedBoxFrame = 9,
    kTeamAMark = 10,
    kTeamBMark = 11,
    kFirstFace = 12,
    kLastFace = 39,
};

// Reward kinds of the server's answer.
enum RewardKind : uint8_t { kRewardCurrency, kRewardExperience, kRewardCard, kRewardPlainPrize, kRewardItem };

uint32_t g_ResultTimer = 0;  // the last change of the local player's counted experience
uint8_t g_ResultBlink = 0;
uint32_t g_ResultBlinkTime = 0;
int g_CardPulse = 256;  // the won card's glow transparency, down and up by 20
int g_CardPulseStep = -20;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

int BoxX(int box) { return kBoxLeft + kBoxGap * box; }

bool NoPickVariant() {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    return o && (*o)[kOptionNoPick];
}

User* ConfirmedMember(const Room& room, int seat) { return FighterRow(room.confirmedPlayers[seat]); }

void PickBox(Room& room, int box) {
    room.reward.picked = 1;
    room.reward.box = static_cast<uint8_t>(box);
    SendCardSelect();
}

void CountUp(Room& room) {
    for (int s = 0; s < kRoomSeats; ++s) {
        User* u = ConfirmedMember(room, s);
        if (u && u->resultExpShown < u->resultExp) u->resultExpShown += kCountUpStep;
    }
}

void StepOpening(Room& room) {
    RewardPickState& r = room.reward;
    const uint32_t now = timeGetTime();
    if (r.resultReceived && r.openingStep <= kLastClosedStep && now - r.lastStepTime > kOpeningStepMs) {
        ++r.openingStep;
        r.lastStepTime = now;
    }
}

void UpdateRewardPick(Room& room) {
    CountUp(room);
    if (!room.reward.picked) {
        for (int i = 0; i < kBoxCount; ++i) {
            if (IsMouseClicked(BoxX(i), kBoxTop, BoxX(i) + kBoxWidth, kBoxBottom)) {
                PickBox(room, i);
                break;
            }
        }
    }
    StepOpening(room);
}

// Nothing can be clicked here; the gains still count up and an automatic
// pick still opens, or the local timer would never run out.
void UpdateResultNoPick(Room& room) {
    CountUp(room);
    StepOpening(room);
}

const ItemInfo* RewardItem(int16_t index) {
    const ItemInfoTable* items = GameItemTable();
    return items ? items->Find(index) : nullptr;
}

void DrawItemTooltip(const ItemInfo& info) {
    const int mx = MouseX(), my = MouseY();
    TintBox(mx - 255, my - 160, mx - 50, my, 30, 30, 30);
    DrawBox(mx - 256, my - 161, mx - 49, my + 1, MakeColor16(255, 255, 255));
    const int x = mx - 250;
    const int level = info.Base().requestLevel;
    const std::string name = level >= 1 ? FormatText("%s [ Lv.%d ]", info.name, level) : info.name;
    DrawTextOutlined(x, my - 155, name.c_str(), kGreen, kBlack);
    DrawTextWrapped(x, my - 141, 200, info.description.c_str(), 0);
    DrawTextOutlined(x, my - 85, Text("_TEXT_USE_METHOD__", "사용방법"), kRed, kBlack);
    DrawTextWrapped(x, my - 71, 200, info.useDescription.c_str(), 0);
}

void DrawOpenedBox(const RewardPickState& r, int x) {
    const Sprite& sheet = g_MatchResultSheet;
    switch (r.kind) {
    case kRewardCurrency:
    case kRewardExperience:
        sheet.Draw(x, kBoxTop, r.kind == kRewardCurrency ? kCurrencyFrame : kExperienceFrame, kFacingRight);
        DrawTextColorF(x + 37, 487, kWhite, "%d", r.value);
        break;
    case kRewardCard: {
        g_CardPulse += g_CardPulseStep;
        if (g_CardPulse <= 0 || g_CardPulse >= 256) {
            g_CardPulse = std::clamp(g_CardPulse, 0, 256);
            g_CardPulseStep = -g_CardPulseStep;
        }
        g_RoomMarkSprite.DrawAlpha(kCardGlowX, kCardGlowY, 1, kFacingRight, g_CardPulse);
        // the won card sits in the card box at the slot the answer named
        const User* me = FighterRow(g_localUserIndex);
        if (me && r.value >= 0 && r.value < kCardSlotCount && !me->cards[r.value].IsEmpty())
            DrawCardLarge(x + kCardInBoxX, kBoxTop + kCardInBoxY, me->cards[r.value]);
        break;
    }
    case kRewardPlainPrize:
        sheet.Draw(x, kBoxTop, kPlainPrizeFrame, kFacingRight);
        break;
    default: {
        sheet.Draw(x, kBoxTop, kOpenedBoxFrame, kFacingRight);
        const ItemInfo* info = RewardItem(r.value);
        if (!info) break;
        if (const Sprite* icons = LoadedItemPictureSheet())
            icons->DrawCentered(x + 55, 505, info->spriteIndex, kFacingRight, true, true);
        if (r.kind == kRewardItem && IsMouseOver(x, kBoxTop, x + kBoxWidth, kBoxBottom)) DrawItemTooltip(*info);
        break;
    }
    }
}

void DrawBoxes(const Room& room) {
    const RewardPickState& r = room.reward;
    for (int i = 0; i < kBoxCount; ++i) {
        const int x = BoxX(i);
        if (!r.resultReceived || i != r.box) {
            g_MatchResultSheet.Draw(x, kBoxTop, kClosedBoxFrame, kFacingRight);
        } else if (r.openingStep >= kOpenedStep) {
            DrawOpenedBox(r, x);
        } else if (r.openingStep == kOpeningFrameA) {
            g_MatchResultSheet.Draw(x + 17, 422, kOpeningFrameA, kFacingRight);
        } else if (r.openingStep == kOpeningFrameB) {
            g_MatchResultSheet.Draw(x + 33, 420, kOpeningFrameB, kFacingRight);
        }
    }
}

int FaceFrame(int type) {
    if (type == 24 || type >= 36) return kLastFace;
    return kFirstFace + type;
}

// The shown level catches up with the counted experience.
void CatchUpLevel(User& u) {
    if (u.level >= kTopLevel || u.resultExpBase + u.resultExpShown <= u.resultExpNext) return;
    u.level = static_cast<int8_t>(GetLevelForExp(u.exp));
    u.resultExpNext = GetExpForLevel(u.level > 64 ? u.level : u.level + 1);
}

void DrawGain(int centreX, int y, COLORREF colour, int gain, int bonus) {
    if (bonus >= 1) DrawTextCenteredColorF(centreX, y, colour, "%d+%d", gain, bonus);
    else DrawTextCenteredColorF(centreX, y, colour, "%d", gain);
}

void DrawRow(const Room& room, int seat, int x, int y, bool quiz) {
    const int row = room.confirmedPlayers[seat];
    User& u = *FighterRow(row);
    CatchUpLevel(u);
    g_MatchResultSheet.Draw(x + 1, y + 1, FaceFrame(u.characterType), kFacingRight);
    if (!quiz) g_MatchResultSheet.Draw(x + 53, y + 2, room.teams[seat] == kTeamB ? kTeamBMark : kTeamAMark, kFacingRight);
    DrawTextCenteredF(x + 73, y + 11, "Lv.%d", static_cast<int>(u.level));
    if (IsOperatorAccount(u.accountId.c_str()))
        DrawTextColorF(x + 92, y + 11, kGreen, "%s", Text("_TEXT_OPERATOR__", "[운영자]"));
    else
        DrawTextF(x + 92, y + 11, "%s", u.nickname);
    DrawGain(x + 224, y + 11, kGreen, u.resultExp, u.resultExpBonus);
    DrawGain(x + 324, y + 11, kWhite, u.resultPoints, u.resultPointsBonus);
    if (!g_ResultBlink) return;
    if (row == g_localUserIndex) DrawBox(x, y, x + 376, y + 31, MakeColor16(255, 255, 255));
    if (u.levelUpEffect) g_InterfaceSprite.Draw(x + 89, y + 5, kLevelUpMarkFrame, kFacingRight);
}

}  // namespace

// The quiz ranks by right answers as its single list did, but the winners and
// the others keep their own columns: a loser listed among the winners beside
// its own "lose" banner reads as a wrong result.
std::vector<ResultRowPlace> ResultRowPlaces(const Room& room) {
    const bool quiz = RoomArenaCategory() == kCategoryQuiz;
    std::vector<int> seats;
    for (int s = 0; s < kRoomSeats; ++s)
        if (ConfirmedMember(room, s)) seats.push_back(s);
    if (quiz)
        std::stable_sort(seats.begin(), seats.end(), [&room](int a, int b) {
            return ConfirmedMember(room, a)->resultCount1 > ConfirmedMember(room, b)->resultCount1;
        });
    std::vector<ResultRowPlace> places;
    int winnersY = kRowTop, othersY = kRowTop;
    for (int s : seats) {
        int& y = room.wins[s] ? winnersY : othersY;
        places.push_back({s, room.wins[s] ? kWinnersX : kOthersX, y});
        y += kRowGap;
    }
    return places;
}

namespace {

void DrawRows(const Room& room) {
    const bool quiz = RoomArenaCategory() == kCategoryQuiz;
    for (const ResultRowPlace& p : ResultRowPlaces(room)) DrawRow(room, p.seat, p.x, p.y, quiz);
}

void LeaveResultScreen(Room& room) {
    g_ResultTimer = timeGetTime();
    for (int s = 0; s < kRoomSeats; ++s)
        if (User* u = FighterRow(room.players[s])) u->ResetAction();
    const int category = RoomArenaCategory();
    if (category == kCategoryPractice) GetBotManager().RespawnAll(0);
    if (category == kCategoryTagPair) {
        // the tag pair's switches during the match end here: both characters as chosen
        for (int s = 0; s < kRoomSeats; ++s) {
            const int row = room.players[s];
            User* u = FighterRow(row);
            if (!u) continue;
            room.firstCharacters[s] = room.confirmedFirst[s];
            room.secondCharacters[s] = room.confirmedSecond[s];
            u->SetCharacterType(room.firstCharacters[s]);
            SetUserCharacterType(row, room.firstCharacters[s], 0);
            SetUserCharacterType(row, room.secondCharacters[s], 1);
        }
    }
    PlayMusicTrack(kWaitingRoomMusic, 0);
    ClearTextInput();
    CloseAllMenus();
    if (User* me = LocalUser()) me->SetHp(me->GetMaxHp(), g_localUserIndex);
    GAME_SUN = kStateWaitingRoom;
}

void RunTimers(Room& room) {
    const uint32_t now = timeGetTime();
    if (const User* me = LocalUser(); me && me->resultExpShown < me->resultExp) g_ResultTimer = now;
    if (now - g_ResultTimer > kAutoPickMs && !room.reward.picked) PickBox(room, GameRand() * kBoxCount / 32768);
    if (now - g_ResultTimer >= kLeaveMs) LeaveResultScreen(room);
}

void DrawResult(Room& room, bool boxes) {
    FetchPagePointer(1);
    DrawBackgroundSprite();
    g_RoomMap.Draw();
    g_MatchResultSheet.Draw(0, 0, kBackgroundFrame, kFacingRight);
    if (boxes) DrawBoxes(room);
    g_MatchResultSheet.Draw(32, 17, kWinnersHeader, kFacingRight);
    g_MatchResultSheet.Draw(417, 17, kOthersHeader, kFacingRight);
    const uint32_t now = timeGetTime();
    if (now - g_ResultBlinkTime > kBlinkMs) {
        g_ResultBlink = !g_ResultBlink;
        g_ResultBlinkTime = now;
    }
    DrawRows(room);
    RunTimers(room);
}

void DrawRewardPick(Room& room) { DrawResult(room, true); }

void DrawResultNoPick(Room& room) {
    const GameOptions* o = GameData::Instance()->GetGameOptions();
    const bool winnersOnly = o && (*o)[kOptionWinnersSeeBoxes];
    DrawResult(room, !winnersOnly || g_MatchOutcome == 1);
}

}  // namespace

void UpdateResultScreen() {
    if (NoPickVariant()) UpdateResultNoPick(g_Room);
    else UpdateRewardPick(g_Room);
}

void DrawResultScreen() {
    if (NoPickVariant()) DrawResultNoPick(g_Room);
    else DrawRewardPick(g_Room);
}

void EnterResultScreen() {
    const uint32_t now = timeGetTime();
    for (int s = 0; s < kRoomSeats; ++s)
        if (User* u = ConfirmedMember(g_Room, s)) u->resultExpShown = 0;
    g_Room.reward.picked = 0;
    g_Room.reward.resultReceived = 0;
    g_ResultTimer = now;
    g_ResultBlink = 0;
    g_ResultBlinkTime = now;
    g_CardPulse = 256;
    g_CardPulseStep = -20;
    GAME_SUN = kStateMatchResult;
}
