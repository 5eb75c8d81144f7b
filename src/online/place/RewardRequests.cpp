/*
 * Keeps a queue of reward requests and works on the front one only. UpdateFirst drives it: a
 * request waits out the delay RuleFor gives its zone, is sent, and then stands in one of two sent
 * states until an answer moves it to showing. Icon answers come through SetIcon; item answers fill
 * in the item and amounts, and MarkShown then shows them. A request leaves the queue when its
 * showing ends or its lifetime runs out, answered or not, and the next one is started afresh.
 */
#include "online/place/RewardRequests.h"

#include "core/GameData.h"
#include "items/ItemInfo.h"
#include "items/ItemPictures.h"
#include "items/ItemTables.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "net/Packet.h"
#include "online/OnlineSeams.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/MapInfo.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int32_t g_LastKilledEnemyNumber = -1;

namespace {
constexpr int kRewardPanelFrame = 119;
// the arena sheet's first icon frame of the team boss battle and of the guild war
constexpr int kTeamBattleIconFrame = 3;
constexpr int kGuildWarIconFrame = 169;

// How a zone asks: the wait before sending, the sub-code sent, and the sent state, which decides
// whether the icon or the item answers are accepted. needsZoneRecord holds the request back until
// the local user's zone is found.
struct RewardRule {
    uint32_t delayMs;
    uint8_t subCode;
    int8_t stateAfter;
    bool needsZoneRecord;
};

bool GuildWarZone(int zone) { return zone >= kFirstCastleZone && zone <= kLastCastleZone; }

// The special zones are matched by the zone noted in the request. The mission test after them
// looks at the local user's present zone instead, and whatever matches nothing gets sub-code 1
// after 5 seconds.
RewardRule RuleFor(int zone) {
    if (zone == kTeamBattleZone) return {5000, 2, RewardRequest::kSentIcon, false};
    if (GuildWarZone(zone)) return {5000, 6, RewardRequest::kSentIcon, false};
    if (zone == kQuizZone) return {2000, 3, RewardRequest::kSentItem, false};
    if (zone == kSkyArenaZone) return {5000, 4, RewardRequest::kSentItem, false};
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (base && base->MISSION_TYPE == 1 && base->MISSIONZONE) return {1000, 5, RewardRequest::kSentItem, true};
    return {5000, 1, RewardRequest::kSentItem, true};
}

int CurrentZoneNumber() { return g_MapInfo ? g_MapInfo->zone : 0; }
}  // namespace

// Runs once when the request is made and again when it reaches the front after another, so the
// delay and the lifetime do not count the time spent queued. The zone is noted anew too; value1
// and value2 are kept.
void RewardRequest::Start() {
    state = kWaiting;
    rewardItem = -1;
    amount1 = amount2 = 0;
    zone = CurrentZoneNumber();
    time = created = timeGetTime();
}

// The unsigned difference stays right when the clock wraps: created at 0xFFFFFF00 and read at
// 0x100 gives 512 ms.
bool RewardRequest::IsFinished() const { return timeGetTime() - created >= kRewardLifetimeMs || state == kFinished; }

void RewardRequest::Update() {
    const uint32_t now = timeGetTime();
    if (state == kWaiting) {
        const RewardRule rule = RuleFor(zone);
        if (rule.needsZoneRecord) {
            const User* local = LocalUser();
            // Tries again on the next update, while the lifetime goes on running.
            if (!local || !FindZone(local->zone)) return;
        }
        if (now - time < rule.delayMs) return;
        PayloadWriter request;
        PutU8(request, ToByte(RequestType::kRewardRequest));
        PutU8(request, rule.subCode);
        // With no enemy reported yet, -1 goes out as 0xFFFFFFFF.
        if (rule.subCode == 5) PutU32(request, static_cast<uint32_t>(g_LastKilledEnemyNumber));
        if (rule.subCode == 1) {
            PutU32(request, value1);
            PutU32(request, value2);
        }
        SendToGameServer(request);
        time = now;
        state = rule.stateAfter;
        if (state == kSentIcon) icon = 255;
    } else if (state == kShowing) {
        // Still shown at 4999 ms, finished from 5000 ms.
        if (now - time > kRewardShownMs) state = kFinished;
    }
}

void RewardRequest::Draw() const {
    const User* local = LocalUser();
    if (!local) return;
    const int x = local->x - GetMapViewX();
    const int y = local->y - GetMapViewY() - local->bodyHeight;
    if (state != kShowing) return;  // the waiting animation belongs to the shared reward sheet
    g_InterfaceSprite.Draw(x - 71, y - 150, kRewardPanelFrame, kFacingRight);
    if (zone == kTeamBattleZone || GuildWarZone(zone)) {
        // The answer's icon number counts on from the first frame: icon 2 is frame 5 in the team
        // battle and 171 in the guild war.
        const int first = zone == kTeamBattleZone ? kTeamBattleIconFrame : kGuildWarIconFrame;
        g_OnlineSeams.DrawArenaFrame(zone, x - 39, y - 80, first + icon);
        return;
    }
    const ItemInfoTable* items = GameItemTable();
    // A rewardItem of -1, or one the table lacks, leaves out the picture and name; the two amounts
    // are drawn all the same.
    if (const ItemInfo* info = rewardItem >= 0 && items ? items->Find(rewardItem) : nullptr) {
        if (const Sprite* icons = LoadedItemPictureSheet())
            icons->DrawCentered(x - 39, y - 80, info->spriteIndex, kFacingRight, true, true);
        DrawTextF(x - 50, y - 121, "%s", info->name);
    }
    DrawMoney(x + 42, y - 100, amount2, true);
    DrawMoney(x + 42, y - 82, amount1, true);
}

void RewardRequestList::Add(std::unique_ptr<RewardRequest> request) { requests_.push_back(std::move(request)); }

RewardRequest* RewardRequestList::First() {
    for (auto& r : requests_)
        if (r) return r.get();
    return nullptr;
}

// Empty entries are dropped from the front first, so that pop_front removes the very request First
// returned. A request started here gets its first update on the next call.
void RewardRequestList::UpdateFirst() {
    while (!requests_.empty() && !requests_.front()) requests_.pop_front();
    RewardRequest* first = First();
    if (!first) return;
    if (first->IsFinished()) {
        requests_.pop_front();
        // the next one asks from the beginning
        if (RewardRequest* next = First()) next->Start();
        return;
    }
    first->Update();
}

void RewardRequestList::DrawFirst() const {
    for (const auto& r : requests_)
        if (r) {
            r->Draw();
            return;
        }
}

void RewardRequestList::SetRewardItem(int item) {
    if (RewardRequest* r = First(); r && r->state == RewardRequest::kSentItem) r->rewardItem = item;
}

void RewardRequestList::SetAmounts(int amount1, int amount2) {
    if (RewardRequest* r = First(); r && r->state == RewardRequest::kSentItem) {
        r->amount1 = amount1;
        r->amount2 = amount2;
    }
}

// The item and amounts have to be set before this, because their setters do nothing once the
// request has left kSentItem.
void RewardRequestList::MarkShown() {
    if (RewardRequest* r = First(); r && r->state == RewardRequest::kSentItem) r->state = RewardRequest::kShowing;
}

void RewardRequestList::SetIcon(int icon) {
    RewardRequest* r = First();
    if (!r || r->state != RewardRequest::kSentIcon) return;
    r->state = RewardRequest::kShowing;
    r->time = timeGetTime();
    r->icon = static_cast<uint8_t>(icon);
}

RewardRequestList& RewardRequests() {
    // The registry is asked on each call, so its own list is used as soon as it exists.
    if (RewardRequestList* list = GameData::Instance()->GetRewardRequests()) return *list;
    static RewardRequestList fallback;  // before the registry's start-up
    return fallback;
}

void RequestReward(uint32_t value1, uint32_t value2) {
    auto request = std::make_unique<RewardRequest>();
    request->value1 = value1;
    request->value2 = value2;
    request->Start();
    RewardRequests().Add(std::move(request));
}

