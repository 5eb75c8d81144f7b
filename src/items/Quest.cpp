/*
 * Turns quest data from the server into quest objects, follows one quest at a time and counts
 * events toward its objectives. A quest goes from Accept, which copies it and zeroes the counters,
 * through CountEvent to Abandon or a successful Complete, which empty the tracker. Counters belong
 * to objectives by position, so the two lists must keep the same length. The quest mode is read
 * afresh on each query; it gates the tracking and picks the chain of basic quests to search.
 */
#include "items/Quest.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/GameData.h"
#include "core/Options.h"
#include "net/PayloadRecords.h"

QuestTracker g_QuestTracker;
Quest g_QuestAtHand;

namespace {

// Pieces between separators, empty ones skipped.
std::vector<std::string> Pieces(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes the size itself: after a trailing separator nothing is pushed and the
    // next start ends the loop. "5:3,,7:1," split at "," gives "5:3" and "7:1".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Leading blanks, a sign, digits up to the first other character; anything
// else reads 0. Values beyond 32 bits are held at the bounds.
int32_t Number(const std::string& piece) {
    errno = 0;
    char* end = nullptr;
    // strtoll stops at its own limits on overflow and the clamp then narrows the result, so
    // 99999999999 gives 2147483647 rather than a wrapped value.
    const long long v = std::strtoll(piece.c_str(), &end, 10);
    return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Every quest mode's chain, built once.
std::vector<int32_t> ChainOf(int mode) {
    std::vector<int32_t> chain;
    auto range = [&chain](int first, int last) {
        for (int q = first; q <= last; q += 10) chain.push_back(q);
    };
    if (mode == 1) {
        range(10, 1020);
    } else if (mode == 2) {
        // Chain two skips 20, 100, 110, 450 to 530, 770, 780, 940 and 980, so 10 is followed by 30
        // and 440 by 540.
        range(10, 10);
        range(30, 90);
        range(120, 440);
        range(540, 760);
        range(790, 930);
        range(950, 970);
        range(990, 1020);
    }
    return chain;
}

const std::vector<int32_t>& Chain(int mode) {
    static const std::vector<int32_t> chains[3] = {{}, ChainOf(1), ChainOf(2)};
    return chains[mode >= 1 && mode <= 2 ? mode : 0];
}

}  // namespace

void Quest::Reset() {
    index = -1;
    kind = 0;
    chain = -1;
    tag = -1;
    title = "Untitled";
    description = "Blank";
    progressText = "Blank";
    objectives.clear();
    experience = 0;
    money = 0;
    rewardItem = -1;
}

int Quest::ParseObjectives(const std::string& text) {
    objectives.clear();
    for (const std::string& piece : Pieces(text, ',')) {
        const std::vector<std::string> parts = Pieces(piece, ':');
        QuestObjective o;
        // Empty parts are dropped before these positions are read: "7" gives id 7 with count 0,
        // and a piece of colons alone still adds an objective with both fields 0.
        if (!parts.empty()) o.id = Number(parts[0]);
        if (parts.size() > 1) o.count = Number(parts[1]);
        objectives.push_back(o);
    }
    return 0;
}

std::string Quest::FormatObjectives() const {
    std::string out;
    for (const QuestObjective& o : objectives) {
        if (!out.empty()) out += ',';
        out += std::to_string(o.id) + ':' + std::to_string(o.count);
    }
    return out;
}

void Quest::CopyFrom(const Quest& other) {
    if (&other == this) return;
    index = other.index;
    kind = other.kind;
    chain = other.chain;
    tag = other.tag;
    title = other.title;
    description = other.description;
    progressText = other.progressText;
    // The objectives pass through their text form: id 5 with count 3 and id 7 with count 1 become
    // "5:3,7:1" and are read back unchanged.
    ParseObjectives(other.FormatObjectives());
    experience = other.experience;
    money = other.money;
    rewardItem = other.rewardItem;
}

void Quest::CopyFrom(const QuestRecord& r) {
    SetIndex(static_cast<int32_t>(r.index));
    SetKind(r.kind);
    SetValue3(r.value3);
    SetRewardId(r.rewardId);
    SetTitle(r.title);
    SetText1(r.text1);
    SetText2(r.text2);
    ParseObjectives(r.objectives);
    SetValue5(static_cast<int32_t>(r.value5));
    SetValue6(static_cast<int32_t>(r.value6));
    SetValue7(static_cast<int32_t>(r.value7));
}

int QuestMode() {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    const int mode = options ? (*options)[GameOptions::kQuestMode] : 0;
    return mode == 1 || mode == 2 ? mode : 0;
}

void QuestTracker::Stop() {
    // Chain progress is left alone here, so it outlives a finished or abandoned quest.
    tracking_ = false;
    quest_.Reset();
    counters_.clear();
}

void QuestTracker::Clear() {
    Stop();
    chainProgress_.clear();
}

// Turning the mode off only hides a tracked quest: tracking_ stays set, and the quest is active
// again once the mode is 1 or 2.
bool QuestTracker::IsActive() const { return QuestMode() != 0 && tracking_; }

int QuestTracker::Accept(const Quest* quest) {
    if (QuestMode() == 0) return 0;
    if (IsActive() || !quest) return -1;
    quest_.CopyFrom(*quest);
    tracking_ = true;
    // This overwrites counters parsed earlier, so the server's counters for a quest must be parsed
    // after Accept.
    counters_.assign(quest_.objectives.size(), 0);
    return 0;
}

int QuestTracker::Abandon() {
    Stop();
    return 0;
}

bool QuestTracker::IsComplete(int32_t* tag) const {
    // A counter list of another length, which ParseCounters can leave, is never complete. With no
    // objectives and no counters the quest is complete at once.
    if (!IsActive() || counters_.size() != quest_.objectives.size()) return false;
    for (size_t k = 0; k < counters_.size(); ++k)
        if (counters_[k] < quest_.objectives[k].count) return false;
    if (tag) *tag = quest_.tag;
    return true;
}

int QuestTracker::Complete() {
    if (!IsComplete()) return -1;
    // Must come before Stop, which resets the quest's chain and index to -1. Quest 30 of chain 2
    // stores 31 under key 2.
    if (quest_.kind == 0) chainProgress_[quest_.chain] = quest_.index + 1;
    Stop();
    return 0;
}

int QuestTracker::CountEvent(int32_t objectiveId) {
    if (!IsActive()) return -1;
    const auto& objectives = quest_.objectives;
    const auto it = std::find_if(objectives.begin(), objectives.end(),
                                 [objectiveId](const QuestObjective& o) { return o.id == objectiveId; });
    const size_t k = static_cast<size_t>(it - objectives.begin());
    if (it == objectives.end() || k >= counters_.size()) return -2;
    // counters from the server may lie anywhere; a full one stays at its count
    if (counters_[k] >= it->count) {
        counters_[k] = it->count;
        return -1;
    }
    ++counters_[k];
    return 0;
}

int32_t QuestTracker::GetCounter(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= counters_.size()) return -1;
    return counters_[position];
}

void QuestTracker::ParseCounters(const std::string& text) {
    counters_.clear();
    for (const std::string& piece : Pieces(text, ',')) counters_.push_back(Number(piece));
}

void QuestTracker::ParseCompletionCounts(const std::string& text) {
    chainProgress_.clear();
    for (const std::string& piece : Pieces(text, ',')) {
        const std::vector<std::string> parts = Pieces(piece, ':');
        // Pieces without a value are ignored, unlike in ParseObjectives, and a repeated key keeps
        // its last value.
        if (parts.size() >= 2) chainProgress_[Number(parts[0])] = Number(parts[1]);
    }
}

int32_t NextBasicQuest(int32_t index) {
    if (g_QuestTracker.IsActive()) return -1;
    const std::vector<int32_t>& chain = Chain(QuestMode());
    if (chain.empty()) return -1;
    if (index == -1) return chain.front();
    const auto it = std::find(chain.begin(), chain.end(), index);
    if (it == chain.end() || it + 1 == chain.end()) return -1;
    return *(it + 1);
}

bool IsBasicQuest(int32_t index) {
    const int mode = QuestMode();
    if (mode == 2 && index == 1020) return false;  // follows 1010 in chain two but is not basic
    const std::vector<int32_t>& chain = Chain(mode);
    return std::find(chain.begin(), chain.end(), index) != chain.end();
}
