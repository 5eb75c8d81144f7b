// Quest records as the server sends them, the tracker of the one quest the
// local player follows, and the fixed chains of basic quests. Quests exist
// only while the quest mode (options byte 12) is 1 or 2; with 0 the tracker
// never tracks anything.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct QuestRecord;

struct QuestObjective {
    int32_t id = 0;     // the event id that counts for it
    int32_t count = 0;  // required events
    bool operator==(const QuestObjective& o) const { return id == o.id && count == o.count; }
};

class Quest {
public:
    Quest() { Reset(); }

    void Reset();
    // Replaces the objectives from "id:count" pieces joined by ","; empty
    // pieces are skipped, a missing count reads 0. Returns 0.
    int ParseObjectives(const std::string& text);
    std::string FormatObjectives() const;
    void CopyFrom(const Quest& other);
    // Takes a record off the wire (texts already cut to their kept sizes).
    void CopyFrom(const QuestRecord& record);

    int32_t GetIndex() const { return index; }
    int32_t GetKind() const { return kind; }
    // The record's setters in wire order: the third and the three trailing
    // integers are the chain, the experience, the money and the reward item;
    // the reward id is the tag the completion test hands out.
    void SetIndex(int32_t v) { index = v; }
    void SetKind(int32_t v) { kind = v; }
    void SetValue3(int32_t v) { chain = v; }
    void SetRewardId(int32_t v) { tag = v; }
    void SetTitle(const std::string& text) { title = text; }
    void SetText1(const std::string& text) { description = text; }
    void SetText2(const std::string& text) { progressText = text; }
    void SetValue5(int32_t v) { experience = v; }
    void SetValue6(int32_t v) { money = v; }
    void SetValue7(int32_t v) { rewardItem = v; }
    // The text the quest window gets for a quest in progress.
    const std::string& GetSecondText() const { return progressText; }

    int32_t index = -1;
    int32_t kind = 0;    // 0 ordinary; 1 closes the menus on acceptance and is kept out of the chain progress
    int32_t chain = -1;  // key of the chain progress
    int32_t tag = -1;    // handed out by the completion test
    std::string title;
    std::string description;
    std::string progressText;
    std::vector<QuestObjective> objectives;
    int32_t experience = 0;
    int32_t money = 0;
    int32_t rewardItem = -1;
};

// The current quest mode: 0 off, 1 chain one, 2 chain two (any other byte: off).
int QuestMode();

class QuestTracker {
public:
    // Empties the chain progress too.
    void Clear();
    bool IsActive() const;
    // 0 tracked (also 0, with nothing done, while quests are off); -1 when one
    // is tracked already or none is given.
    int Accept(const Quest* quest);
    int Abandon();
    bool IsComplete(int32_t* tag = nullptr) const;
    // Records and ends a complete quest: 0; -1 when none is tracked or it is not complete.
    int Complete();
    // 0 counted; -1 nothing tracked or the objective was already full; -2 no such objective.
    int CountEvent(int32_t objectiveId);
    // -1 for a position outside the counters.
    int32_t GetCounter(int position) const;
    // The server's counters replace the list as sent.
    void ParseCounters(const std::string& text);
    void ParseCompletionCounts(const std::string& text);
    void ParseChainProgress(const std::string& text) { ParseCompletionCounts(text); }
    const Quest& GetQuest() const { return quest_; }
    // The tracked quest's index, -1 when none is tracked.
    int32_t TrackedIndex() const { return IsActive() ? quest_.index : -1; }

    const std::vector<int32_t>& Counters() const { return counters_; }
    const std::map<int32_t, int32_t>& ChainProgress() const { return chainProgress_; }

private:
    void Stop();

    bool tracking_ = false;
    Quest quest_;
    std::vector<int32_t> counters_;
    std::map<int32_t, int32_t> chainProgress_;
};

// The next quest of the current mode's basic chain: 10 after -1, -1 after the
// last, for an index outside the chain, in other modes and while a quest is tracked.
int32_t NextBasicQuest(int32_t index);
bool IsBasicQuest(int32_t index);

// The quest state of the client (the UI state's quest fields).
extern QuestTracker g_QuestTracker;
extern Quest g_QuestAtHand;  // the last quest message 81 brought
