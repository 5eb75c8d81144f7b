/*
 * Holds the castle table and answers which castles a guild owns by comparing guild ids with
 * g_CastleState.holders. The same index, 0..kCastleTableSize - 1, picks a castle in both arrays. A
 * user's marker is a stored result, so it stays as it was after a holder changes until
 * MarkUserCastleRank runs again.
 */
#include "player/CastleHolders.h"

#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/User.h"

// The row's position is the castle index, so rows must not be reordered. Names repeat (rows 1 and
// 5 share one), so a name does not identify a castle.
const CastleInfo kCastleInfo[kCastleTableSize] = {
    {24, 6, kCastleMaxHp, 1, 31000, "_TEXT_TOPAZ_CASTLE__", "아난타성", 1},
    {10, 11, kCastleMaxHp, 2, 31500, "_TEXT_HELIOD_CASTLE__", "사자협성", 2},
    {9, 41, kCastleMaxHp, 2, 31000, "_TEXT_ADAMAS_CASTLE__", "라후라성", 2},
    {7, 7, kCastleMaxHp, 2, 32000, "_TEXT_EROS_CASTLE__", "아라한성", 2},
    {46, 7, kCastleMaxHp, 1, 32500, "_TEXT_RUBY_CASTLE__", "루비성", 1},
    {11, 2, kCastleMaxHp, 2, 31700, "_TEXT_HELIOD_CASTLE__", "사자협성", 2},
    {103, 16, kCastleMaxHp, 1, 31300, "_TEXT_CORALIUM_CASTLE__", "코랄리움성", 2},
    {8, 41, kCastleMaxHp, 2, 31200, "_TEXT_ADAMAS_CASTLE__", "라후라성", 2},
    {25, 16, kCastleMaxHp, 1, 33000, "_TEXT_EROS_CASTLE__", "아라한성", 2},
    {29, 7, kCastleMaxHp, 1, 35000, "_TEXT_ROSEQUAZ_CASTLE__", "로즈쿼츠성", 2},
};

CastleState g_CastleState;

namespace {
const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }
}  // namespace

const char* CastleName(int castle) {
    if (castle < 0 || castle >= kCastleTableSize) return "";
    return Text(kCastleInfo[castle].nameKey, kCastleInfo[castle].nameUtf8);
}

void MarkUserCastleRank(int row) {
    if (!IsValidUserIndex(row) || !GameData::Instance()) return;
    User* users = GameData::Instance()->GetUsers();
    if (!users) return;
    User& u = users[row];
    u.castleMarker = 0;
    // Holders use 0 or -1 for none, so without this test a user with no guild would match an
    // unheld castle.
    if (u.guildId <= 0) return;
    for (int c = 0; c < kCastleTableSize; ++c)
        if (g_CastleState.holders[c] == u.guildId) u.castleMarker = 2;
    const int home = g_CastleState.homeCastle;
    // Comes after the loop so that the home castle's 1 replaces the 2 the loop has just set.
    if (home < kCastleTableSize && g_CastleState.holders[home] == u.guildId) u.castleMarker = 1;
}

bool IsLocalGuildCastleHolder() {
    User* users = GameData::Instance()->GetUsers();
    if (!users || !IsValidUserIndex(g_localUserIndex)) return false;
    const int32_t guild = users[g_localUserIndex].guildId;
    if (guild <= 0) return false;
    for (const int32_t holder : g_CastleState.holders)
        if (holder == guild) return true;
    return false;
}

std::string CastleFallenText(int castle, const std::string& guildName) {
    return std::string(CastleName(castle)) + Text("_TEXT_MR__", "이") + " " + guildName +
           Text("_TEXT_FALLEN_FROM_GUILD__", "길드에 함락당했습니다");
}

// Sets state, alpha and start time together; bannerText is not touched.
void StartCastleBanner(int8_t state) {
    g_CastleState.bannerState = state;
    g_CastleState.bannerAlpha = 255;
    g_CastleState.bannerTime = timeGetTime();
}
