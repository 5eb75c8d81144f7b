// The game server's quiz messages (types 51 and 106) over arbitrary bytes. The
// input is a start byte (bit 0: the local user stands in the quiz zone, else
// in the village; bit 1: it is in a survival quiz room; bit 2: a question
// already runs) and a run of messages, each a u16 length and the message
// (type byte first; the rest of the input when fewer remain); messages of
// other types are skipped.
//
// Every message is dispatched; nothing may escape, no free row comes to life,
// the local index stays, and the quiz state keeps its texts terminated, its
// lengths inside the buffers and its countdown within its nine seconds.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "OnlineMessages.h"
#include "core/GameState.h"
#include "core/ZoneId.h"
#include "player/User.h"
#include "ui/UiState.h"
#include "world/QuizZone.h"
#include "world/Room.h"
#include "support/WorldResets.h"

namespace {

constexpr int16_t kLocal = 3;
constexpr int16_t kRoom = 7;

bool Terminated(const char* text, size_t capacity) { return std::memchr(text, 0, capacity) != nullptr; }

void CheckQuizState() {
    const QuizState& q = g_QuizState;
    Check(Terminated(q.questionText, sizeof q.questionText));
    Check(Terminated(q.shownText, sizeof q.shownText));
    for (const auto& choice : q.choices) Check(Terminated(choice, sizeof choice));
    Check(q.textLength >= 0 && q.textLength < kQuizTextBytes);
    Check(q.textLength == static_cast<int32_t>(std::strlen(q.questionText)));
    Check(q.typedLength >= 0 && q.typedLength < kQuizTextBytes);
    Check(q.countdown >= 0 && q.countdown <= kQuizCountdownStart);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    online_fuzz::SetUpOnce(CreateUiState);
    if (size == 0) return 0;
    g_QuizState = QuizState{};
    ResetRoomState();
    g_localUserIndex = kLocal;
    User& me = GameData::Instance()->GetUsers()[kLocal];
    me.present = 1;
    me.zone = static_cast<int16_t>(data[0] & 1 ? kQuizZone : kMainVillageZone);
    me.roomNumber = -1;
    me.x = 2200;
    me.y = 800;
    for (const int row : {0, 12, 399}) {
        GameData::Instance()->GetUsers()[row].present = 1;
        GameData::Instance()->GetUsers()[row].resultCount1 = 0;
    }
    if (data[0] & 2) {
        g_RoomNumber = kRoom;
        g_RoomList[kRoom].InitForKind(20);
        me.roomNumber = kRoom;
    }
    if (data[0] & 4) {
        g_QuizState.active = 1;
        g_QuizState.questionState = 1;
    }
    GAME_SUN = data[0] & 2 ? kStateMatch : kStateZone;

    online_fuzz::DispatchRun(data, size, 1, [](uint8_t type) { return type == 51 || type == 106; }, [&] {
        Check(g_localUserIndex == kLocal);
        Check(!GameData::Instance()->GetUsers()[5].present && !GameData::Instance()->GetUsers()[400].present);
        Check(GameData::Instance()->GetUsers()[400].resultCount1 == 0);
        CheckQuizState();
    });
    return 0;
}
