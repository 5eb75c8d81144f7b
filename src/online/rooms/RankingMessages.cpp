/*
 * Turns a ranking message into the page held in g_RankingList, or into a notice box when the
 * ranking is closed. The rows are built in a local array and moved into the list together, after
 * the last one has been read.
 */
#include "online/rooms/RankingMessages.h"

#include <cstdint>

#include "media/TextTable.h"
#include "net/Packet.h"
#include "ui/MessageBox.h"
#include "world/RankingList.h"

namespace {

constexpr int8_t kRankingClosed = -1;

// The two layouts differ in field order as well as width: a guild row puts the group name before
// the name, and a user row the other way round.
void ReadRow(PayloadReader& in, int kind, RankingRow& r) {
    r.rank = static_cast<int32_t>(GetU32(in));
    if (kind == kGuildRanking) {
        GetStdString(in, r.groupName);
        r.value = static_cast<int32_t>(GetU32(in));
        GetStdString(in, r.name);
        // the score comes as 32 bits here, widened with its sign; the level stays
        r.score = static_cast<int32_t>(GetU32(in));
        r.wins = static_cast<int32_t>(GetU32(in));
        r.losses = static_cast<int32_t>(GetU32(in));
        return;
    }
    GetStdString(in, r.name);
    GetStdString(in, r.groupName);
    r.score = static_cast<int64_t>(GetU64(in));
    r.wins = static_cast<int32_t>(GetU32(in));
    r.losses = static_cast<int32_t>(GetU32(in));
    r.level = GetU8(in);
}

}  // namespace

void HandleRankingList(PayloadReader& in) {
    const int8_t kind = static_cast<int8_t>(GetU8(in));
    // The byte is read as signed, so 255 on the wire is the closed notice.
    if (kind == kRankingClosed) {
        ShowMessageBox(TextTable::GetInstance()->GetText("_TEXT_MSGBOX_RANK_CHECK_TIME_AM_4TO7__",
                                                          "새벽 4~7시까지 랭킹 점검시간입니다."));
        return;
    }
    // read the whole page before any of it is stored: a short message changes nothing
    const int32_t firstRank = static_cast<int32_t>(GetU32(in));
    RankingRow rows[kRankingRows];
    for (int i = 0; i < kRankingRows; ++i) {
        // Starts from the stored row, because a guild row brings no level and a user row no value;
        // those fields keep what they held.
        rows[i] = g_RankingList.rows[i];
        ReadRow(in, kind, rows[i]);
    }
    RankingList& list = g_RankingList;
    list.firstRank = firstRank;
    list.requestPending = 0;
    for (int i = 0; i < kRankingRows; ++i) list.rows[i] = std::move(rows[i]);
}
