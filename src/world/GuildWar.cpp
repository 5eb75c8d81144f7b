/*
 * Runs the castle war on the client: the application board, the flags and their capture, the base
 * walls, and the score, notice and map drawing. The update methods read the phase, the input and
 * the local user, change the shared GuildWar state and send requests; the draw methods then show
 * that state. warTable holds two guild ids per field, and FindGuildSide turns a guild id into side
 * 0 or 1 for walls, flags, counts and map markers. requestPending is shared by the board and the
 * flags: while it is set, neither sends another request.
 */
#include "world/GuildWar.h"

#include <algorithm>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/Input.h"
#include "core/ZoneId.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "player/UserStats.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "world/GuildMarks.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/UserList.h"
#include "world/WorldRows.h"

namespace {

constexpr int kFlagSlots = 40, kSoldierFlagSlots = 21;
constexpr int kMessageFrames = 50;
constexpr int kOwnerChangeSound = 334;
// A gauge step needs more than 104 ms and adds 2, so the gauge gains at most about 19 units a
// second.
constexpr uint32_t kGaugeStepMs = 104;
constexpr int kGaugeStep = 2;
// Each side is held in its base until the battle opens, then kept off the other's.
constexpr int16_t kSide0Wall = 980, kSide1Wall = 9895;
constexpr uint8_t kRankMaster = 3, kRankSubMaster = 2;

// The board's buttons.
constexpr int kScrollUp[4] = {349, 421, 372, 444}, kScrollDown[4] = {427, 421, 450, 444};
constexpr int kApply[4] = {351, 453, 451, 487}, kClose[4] = {558, 458, 639, 484};

bool Clicked(const int (&r)[4]) { return IsMouseClicked(r[0], r[1], r[2], r[3]); }

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Notice(const char* key, const char* utf8) { ShowSystemMessage(Text(key, utf8), kMessageFrames); }

// The local user stands close enough to take the flag.
bool InCaptureReach(const User& u, int fx, int fy) {
    // The comparisons are strict. With a body 20 wide and 60 high, the user must be less than 50
    // pixels from the flag sideways, and its y must lie between fy - 140 and fy + 90.
    const int kx = u.bodyWidth, ky = u.bodyHeight;
    return u.x - kx < fx + 30 && fx - 30 < u.x + kx && u.y - ky - 30 < fy && fy - 140 < u.y;
}

// Contains the whole capture box: 300 pixels wider on both sides and 200 further up, with the same
// lower limit. A capturer can therefore step away from the flag and still give it up.
bool InGiveUpReach(const User& u, int fx, int fy) {
    const int kx = u.bodyWidth, ky = u.bodyHeight;
    return u.x - kx < fx + 330 && fx - 330 < u.x + kx && fy - 340 < u.y && u.y - ky - 30 < fy;
}

bool InCaptureStance(const User& u) {
    return u.actionState == kFlagCaptureAction1 || u.actionState == kFlagCaptureAction2;
}

}  // namespace

GuildWar::GuildWar() {
    Reset();
    ResetFlags();
}

void GuildWar::LoadFlags() {
    // Each flag has its own animation because flags can be in different states at once. The two
    // soldier flags are one per side and shared by all who wear them.
    for (Ani& a : flagAni) a.Load(".\\data\\GuildWarFlag.ani", "GuildWarFlag.ani", kFlagSlots, ".\\data\\", "Ani0002.ark");
    soldierFlagAni[0].Load(".\\data\\GuildSoldierFlag0.ani", "GuildSoldierFlag0.ani", kSoldierFlagSlots, ".\\data\\",
                           "Ani0002.ark");
    soldierFlagAni[1].Load(".\\data\\GuildSoldierFlag1.ani", "GuildSoldierFlag1.ani", kSoldierFlagSlots, ".\\data\\",
                           "Ani0002.ark");
}

void GuildWar::Reset() {
    requestPending = 0;
    boardScroll = 0;
    applications.clear();
    // -1 marks an empty seat. Flag positions, owners and captures are left alone here; ResetFlags
    // handles those.
    for (auto& field : warTable) field[0] = field[1] = -1;
    scores[0] = scores[1] = 0;
    miniMapShown = 1;
}

void GuildWar::ResetFlags() {
    requestPending = 0;
    boardScroll = 0;
    applications.clear();
    for (int k = 0; k < kWarFlagCount; ++k) {
        flagX[k] = kFlagStartX[k];
        flagY[k] = kFlagStartY[k];
        // Both owners are set together, so UpdateKeys sees no change and a reset plays no
        // owner-change sound.
        flagOwner[k] = previousOwner[k] = -1;
        flagState[k] = kFlagIdle;
        capturer[k] = -1;
        flagMark[k] = 0;
    }
    targetFlag = -1;
    capturing = 0;
    miniMapShown = 1;
    g_GuildWarBoardShown = 1;
}

void GuildWar::AddApplication(int32_t guildId, const std::string& name, int32_t number) {
    applications.push_back({guildId, name, number});
}

void GuildWar::RemoveApplication(int32_t guildId) {
    // Removes the first row with this id; an unknown id changes nothing.
    const auto it = std::find_if(applications.begin(), applications.end(),
                                 [guildId](const WarApplication& a) { return a.guildId == guildId; });
    if (it != applications.end()) applications.erase(it);
}

std::string GuildWar::FindApplicationName(int32_t guildId) const {
    for (const WarApplication& a : applications)
        if (a.guildId == guildId) return a.name;
    return {};
}

bool GuildWar::HasApplied(int32_t guildId) const {
    return std::any_of(applications.begin(), applications.end(),
                       [guildId](const WarApplication& a) { return a.guildId == guildId; });
}

// Searches every field, not just the current zone: with a field holding {7, 12}, guild 12 gives 1.
// Callers test for side < 2 or side > 1, so kNoWarSide must stay above 1.
uint8_t GuildWar::FindGuildSide(int32_t guildId) const {
    if (guildId <= 0) return kNoWarSide;  // empty seats hold -1 or 0
    for (const auto& field : warTable)
        for (uint8_t side = 0; side < 2; ++side)
            if (field[side] == guildId) return side;
    return kNoWarSide;
}

int GuildWar::FindGuildField(int32_t guildId) const {
    if (guildId <= 0) return -1;
    for (int z = 0; z < kWarFieldCount; ++z)
        if (warTable[z][0] == guildId || warTable[z][1] == guildId) return z;
    return -1;
}

bool GuildWar::IsInWarZone() {
    const int zone = g_MapInfo ? g_MapInfo->zone : -1;
    return zone >= kFirstCastleZone && zone <= kLastCastleZone;
}

void GuildWar::SetNotice(int32_t n) {
    // The time is stored with the notice because DrawWarNotice measures its age from it; setting
    // the same notice again restarts its display.
    notice = n;
    noticeTime = timeGetTime();
}

void GuildWar::UpdateWarBoard() {
    if (g_GuildWarPhase != kWarApplications) return;
    // The board scrolls by whole pages, and the clamp keeps the first row from going below 0.
    if (Clicked(kScrollUp)) boardScroll = std::max(0, boardScroll - kWarBoardRows);
    if (Clicked(kScrollDown)) boardScroll += kWarBoardRows;
    if (Clicked(kApply)) {
        const User* me = LocalUser();
        // Only a guild's master or sub-master may apply. A missing local user or a user without a
        // guild gets the same refusal.
        if (!me || me->guildId <= 0 || (me->guildRank != kRankMaster && me->guildRank != kRankSubMaster)) {
            Notice("_TEXT_GUILDWAR_JOIN_CAN_USER__", "길마 또는 부길마만 신청이 가능합니다");
        } else if (HasApplied(me->guildId)) {
            Notice("_TEXT_ALREADY_GUILDWAR_JOIN__", "이미 신청하신 길드입니다");
        } else if (!requestPending) {
            // Set before sending, so a second click while the request is open neither sends again
            // nor shows a notice.
            requestPending = 1;
            RequestGuildWarJoin();
            Notice("_TEXT_MSGBOX_GUILD_JOIN_REQUEST__", "신청하였습니다");
        }
    }
    if (Clicked(kClose)) g_GuildWarBoardShown = 0;
}

void GuildWar::UpdateField() {
    const int phase = g_GuildWarPhase;
    // The shared animations advance once per call here, not once per wearer, so their speed does
    // not depend on how many fighters are drawn.
    if (phase == kWarBegun || phase == kWarBattle)
        for (Ani& a : soldierFlagAni) a.Play(0, true);
    // Handled before the phase check below, so the map can be toggled in any phase.
    if (g_pGame && TakeKeyPress(g_pGame->keys[kKeyM]) && MenuDepth() == 0) miniMapShown = !miniMapShown;
    const User* me = LocalUser();
    UserList* list = me ? ZoneUserList(me->zone) : nullptr;
    if (!list || (phase != kWarBegun && phase != kWarBattle)) return;
    for (const UserListEntry& e : list->Entries()) {
        User* u = UserRow(e.key);
        if (!u) continue;
        const uint8_t side = FindGuildSide(u->guildId);
        if (phase == kWarBegun) {
            // The walls move every listed user of the zone, not just the local one. Before the
            // battle side 0 stays at x 980 or less and side 1 at 9895 or more. During it the
            // limits swap: side 0 may advance up to 9895 and side 1 back to 980. Users on neither
            // side move freely.
            if (side == 0 && u->x > kSide0Wall) u->x = kSide0Wall;
            if (side == 1 && u->x < kSide1Wall) u->x = kSide1Wall;
        } else {
            if (side == 0 && u->x > kSide1Wall) u->x = kSide1Wall;
            if (side == 1 && u->x < kSide0Wall) u->x = kSide0Wall;
        }
    }
}

void GuildWar::UpdateKeys() {
    const User* me = LocalUser();
    const int32_t myGuild = me ? me->guildId : 0;
    for (int k = 0; k < kWarFlagCount; ++k) {
        // Compares with the owner seen on the last call, so the sound plays once per change.
        if (flagOwner[k] != previousOwner[k]) {
            PlaySoundEffect(kOwnerChangeSound);
            previousOwner[k] = flagOwner[k];
        }
        // The gauge waits until the flag is marked as being captured by the local user; sending
        // the request alone does not move it.
        if (capturing && targetFlag == k && flagState[k] == kFlagBeingCaptured && capturer[k] == g_localUserIndex &&
            timeGetTime() - captureClock > kGaugeStepMs) {
            // The clock restarts from now, so lost time is not caught up: a 300 ms frame still
            // adds a single step of 2.
            captureClock = timeGetTime();
            captureGauge = std::min(kWarGaugeMax, captureGauge + kGaugeStep);
        }
        Ani& ani = flagAni[k];
        const uint8_t side = flagOwner[k] == -1 ? kNoWarSide : FindGuildSide(flagOwner[k]);
        if (flagOwner[k] == -1) {
            if (flagState[k] == kFlagIdle) ani.Play(0, true);
        } else if (side == 0 || side == 1) {
            // Animation numbers per side: side 0 idles with 1 and closes with 6, side 1 with 2 and
            // 7; an unowned flag uses 0. After a capture flagMark names the animation being
            // played. When that ends the closing one follows, and when the closing one ends the
            // flag returns to idle.
            const int idle = side == 1 ? 2 : 1, closing = side == 1 ? 7 : 6;
            if (flagState[k] == kFlagIdle) {
                ani.Play(idle, true);
            } else if (flagState[k] == kFlagCaptured && ani.PlayOnce(flagMark[k])) {
                if (flagMark[k] == closing) {
                    flagState[k] = kFlagIdle;
                } else {
                    flagMark[k] = static_cast<uint8_t>(closing);
                    ani.Reset();
                }
            }
        }
        // As both branches below set requestPending, this check also stops the remaining flags of
        // the same pass, so one call sends at most one capture request.
        if (!me || flagOwner[k] == myGuild || requestPending) continue;
        if (InCaptureReach(*me, flagX[k], flagY[k]) && me->hp > 0 && InCaptureStance(*me) &&
            flagState[k] == kFlagIdle && capturer[k] == -1) {
            requestPending = 1;
            capturing = 1;
            targetFlag = k;
            captureClock = timeGetTime();
            captureGauge = 0;
            SendFlagCapture(kWarStartCapture, k);
        } else if (InGiveUpReach(*me, flagX[k], flagY[k]) && !InCaptureStance(*me) &&
                   capturer[k] == g_localUserIndex && flagState[k] == kFlagBeingCaptured) {
            requestPending = 1;
            capturing = 0;
            targetFlag = -1;
            SendFlagCapture(kWarGiveUpCapture, k);
        }
    }
}

void GuildWar::DrawTeamMark(int row, int x, int y, const Sprite* sheet) const {
    const User* u = UserRow(row);
    // only a fighter of no warring guild wears the mark, that of its field side
    if (!u || FindGuildSide(u->guildId) != kNoWarSide || u->team < 0 || u->team > 1) return;
    soldierFlagAni[u->team].Draw(x, y, u->facing, sheet);
}

GuildWar& GetGuildWar() { return HeldOrMade<GuildWar>(GameData::kGuildWar); }

void GuildWar::SetPhase(int phase) {
    // Both globals must carry the same phase, so change it through here rather than writing one of
    // them.
    g_GuildWarPhase = static_cast<int8_t>(phase);
    g_CastleWarPhase = static_cast<uint8_t>(phase);
}

void RequestGuildWarJoin() {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kCastleAction));
    // Joining and flag captures share the request type; this sub code tells them apart. No guild
    // id is sent.
    PutU8(request, kWarApply);
    SendToGameServer(request);
}

void SendFlagCapture(uint8_t subCode, int flag) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kCastleAction));
    PutU8(request, subCode);
    PutU8(request, static_cast<uint8_t>(flag));
    SendToGameServer(request);
}

namespace {
constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kBoardFrame = 0, kApplyFrame = 2, kCloseFrame = 3;
}  // namespace

void GuildWar::CaptureGaugeBox(int k, int& left, int& top, int& right, int& bottom) const {
    // Subtracting the view turns map into screen coordinates. A flag at x 5000 with the view at
    // 4600 lands at 400, giving a box from 301 to 499.
    const int fx = flagX[k] - GetMapViewX(), fy = flagY[k] - GetMapViewY();
    left = fx - 99;
    top = fy - 170;
    right = fx + 99;
    bottom = fy - 151;
}

void GuildWar::DrawField(const Sprite& field) const {
    constexpr int kCaptureGaugeFrame = 147, kGaugeFillFrame = 148;
    const int vx = GetMapViewX(), vy = GetMapViewY();
    for (int k = 0; k < kWarFlagCount; ++k) {
        flagAni[k].Draw(flagX[k] - vx, flagY[k] - vy, kFacingRight, &field);
        if (!capturing || targetFlag != k) continue;
        int left, top, right, bottom;
        CaptureGaugeBox(k, left, top, right, bottom);
        // Order matters: background, then fill, then the frame over both.
        TintBox(left, top, right, bottom, 20, 20, 20);
        field.DrawLeftPart(left, top + 3, kGaugeFillFrame, captureGauge);
        field.Draw(left, top, kCaptureGaugeFrame, kFacingRight);
    }
}

void GuildWar::DrawJoinPanel(const Sprite& field) const {
    if (g_GuildWarPhase != kWarApplications || !g_GuildWarBoardShown) return;
    field.Draw((kScreenWidth - field.GetWidth(kBoardFrame)) / 2, (kScreenHeight - field.GetHeight(kBoardFrame)) / 2,
               kBoardFrame, kFacingRight);
    const int first = std::max(0, boardScroll);
    for (int i = 0; i < kWarBoardRows; ++i) {
        const size_t at = static_cast<size_t>(first + i);
        if (at >= applications.size()) break;
        const WarApplication& a = applications[at];
        // Rows are 37 pixels apart, so the third one (i = 2) starts at y 235.
        const int x = 271, y = 161 + 37 * i;
        DrawTextF(x + 19, y + 11, "%d", a.guildId);
        DrawGuildMarkIfAny(x + 61, y + 9, a.guildId);
        DrawTextCenteredF(x + 145, y + 11, "%s", a.name);
        DrawTextCenteredF(x + 226, y + 11, "%d", a.number);
    }
    Sprite& arrows = PublicInterfaceSheet();
    // The positions of both arrows and the two buttons below repeat the corners of kScrollUp,
    // kScrollDown, kApply and kClose; move them together or clicks miss the pictures.
    arrows.Draw(349, 421, 0, kFacingLeft);
    arrows.Draw(427, 421, 0, kFacingRight);
    field.Draw(351, 453, kApplyFrame, kFacingRight);
    field.Draw(558, 458, kCloseFrame, kFacingRight);
}

void GuildWar::DrawScores(const Sprite& field) {
    constexpr int kHudFrame = 5;
    constexpr int kSide0Digits = 149, kSide1Digits = 159, kCountDigits = 189;
    const User* me = LocalUser();
    field.Draw(0, 0, kHudFrame, kFacingRight);
    // Castle zones map to warTable rows from 0. Without a local user the result is out of range
    // and no marks are drawn.
    const int z = (me ? me->zone : -1) - kFirstCastleZone;
    if (z >= 0 && z < kWarFieldCount) {
        const int side0 = warTable[z][0], side1 = warTable[z][1];
        // marks come from the guild mark list; ids of 0 and below draw nothing
        const auto mark = [](int x, int guildId) {
            // 220 percent of 15 gives a 33-pixel mark. At x 6 and 761 both marks keep 6 pixels to
            // the edge of the 800-pixel screen.
            if (guildId > 0) TheGuildMarkList().DrawMarkPercent(x, 15, guildId, 220, 220);
        };
        if (side0 >= 0) {
            mark(6, side0);
            if (me && side0 == me->guildId) DrawTextCenteredF(97, 7, "%s", me->guildName);
        }
        if (side1 >= 0) {
            mark(761, side1);
            if (me && side1 == me->guildId) DrawTextCenteredF(696, 7, "%s", me->guildName);
        }
    }
    DrawDigits(305, 7, 15, kSide0Digits, scores[0], field, 0);
    DrawDigits(431, 7, 15, kSide1Digits, scores[1], field, 0);
    // Recounted from the zone's user list on every draw, so no stored total has to be kept in
    // step.
    int counts[2] = {};
    if (const UserList* list = me ? ZoneUserList(me->zone) : nullptr)
        for (const UserListEntry& e : list->Entries())
            if (const User* u = UserRow(e.key)) {
                const uint8_t side = FindGuildSide(u->guildId);
                if (side < 2) ++counts[side];
            }
    DrawDigits(232, 8, 15, kCountDigits, counts[0], field, 0);
    DrawDigits(523, 8, 15, kCountDigits, counts[1], field, 0);
    DrawWarNotice(field);
}

void DrawWarNotice(const Sprite& field) {
    constexpr int kNoticeBoxFrame = 199, kFirstNoticeFrame = 200;
    constexpr uint32_t kNoticeMs = 4999;
    GuildWar& war = GetGuildWar();
    if (war.notice == kNoticeNone) return;
    // Expiry happens while drawing: a notice older than 4999 ms is cleared, except
    // kNoticeWarBegun, which stays until it is replaced.
    if (war.notice != kNoticeWarBegun && timeGetTime() - war.noticeTime > kNoticeMs) {
        war.notice = kNoticeNone;
        return;
    }
    TintBox(271, 136, 529, 186, 30, 30, 30);
    // Notices count from 1 and frames from 200, so notice 3 shows frame 202.
    const int frames[2] = {kNoticeBoxFrame, kFirstNoticeFrame + war.notice - 1};
    for (const int f : frames)
        field.Draw((kScreenWidth - field.GetWidth(f)) / 2, (kScreenHeight - field.GetHeight(f)) / 2 - 140, f,
                   kFacingRight);
}

namespace {
constexpr int kWarMapFrameX = 528, kWarMapFrameY = 62, kWarMapFrame = 77;
}  // namespace

bool GuildWar::WarMapBox(int& left, int& top, int& right, int& bottom) const {
    Sprite& world = WorldSheet();
    // On false the four outputs are left unset, so callers must check the result first.
    if (!miniMapShown || !world.GetFrame(76) || !world.GetFrame(kWarMapFrame)) return false;
    left = kWarMapFrameX;
    top = kWarMapFrameY;
    // The edges are inclusive: a frame 200 wide covers 528 to 727.
    right = left + world.GetWidth(kWarMapFrame) - 1;
    bottom = top + world.GetHeight(kWarMapFrame) - 1;
    return true;
}

void GuildWar::DrawWarMap() const {
    Sprite& world = WorldSheet();
    if (!miniMapShown || !world.GetFrame(76)) return;
    world.DrawAlpha(537, 72, 78, kFacingRight, 102);
    world.DrawAlpha(537, 80, 76, kFacingRight, 102);
    world.Draw(kWarMapFrameX, kWarMapFrameY, kWarMapFrame, kFacingRight);
    const int right = GetMapRightColumn() * 32, bottom = GetMapBottomRow() * 32;
    // Avoids dividing by zero when the map has no size; the empty map panel is already drawn by
    // then.
    if (right <= 0 || bottom <= 0) return;
    const float sx = static_cast<float>(world.GetWidth(76)) / static_cast<float>(right);
    const float sy = static_cast<float>(world.GetHeight(76)) / static_cast<float>(bottom);
    // Scales a map position to the picture. If 12800 map pixels fit a picture 256 wide, the scale
    // is 0.02 and a flag at 6400 lands 128 right of its base.
    auto at = [&](int base, float scale, int v) { return base + static_cast<int>(scale * static_cast<float>(v)); };
    for (int k = 0; k < kWarFlagCount; ++k) {
        int frame = 79;
        if (flagOwner[k] != -1) {
            const uint8_t side = FindGuildSide(flagOwner[k]);
            if (side == 1) frame = 81;
            else if (side == 0) frame = 80;
        }
        world.Draw(at(534, sx, flagX[k]), at(64, sy, flagY[k]), frame, kFacingRight);
    }
    const User* me = LocalUser();
    if (!me) return;
    const uint8_t mySide = FindGuildSide(me->guildId);
    if (const UserList* list = ZoneUserList(me->zone))
        for (const UserListEntry& e : list->Entries()) {
            const User* u = UserRow(e.key);
            // Shows fellow fighters only. The mySide test is needed because two users without a
            // side would otherwise compare as equal.
            if (!u || e.key == g_localUserIndex || mySide > 1 || FindGuildSide(u->guildId) != mySide) continue;
            world.Draw(at(534, sx, u->x), at(77, sy, u->y), mySide == 1 ? 83 : 82, kFacingRight);
        }
    // Drawn last, so the local user's marker lies on top of the others.
    world.Draw(at(532, sx, me->x), at(75, sy, me->y), mySide == 1 ? 85 : 84, kFacingRight);
}
