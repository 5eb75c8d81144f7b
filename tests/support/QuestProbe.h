// Follows a quest whose objectives are every event id 0..127 (each needing
// many events), with the quest mode on, so that the events a feature raises
// are counted and go out as request 79. Events() reads them, in order, off a
// recorder. The tracker and the mode go back as they were.
#pragma once
#include <cstdint>
#include <vector>

#include "core/GameData.h"
#include "core/Options.h"
#include "items/Quest.h"
#include "net/Send.h"
#include "support/SendRecorder.h"

class QuestProbe {
public:
    static constexpr int kEventCount = 128;
    static constexpr int32_t kProbeQuest = 5000;  // in no chain

    QuestProbe() : QuestProbe(nullptr) {}
    // Events() reads the recorder's reports from here on.
    explicit QuestProbe(const SendRecorder& recorder, int32_t questIndex = kProbeQuest)
        : QuestProbe(&recorder, questIndex) {}
    explicit QuestProbe(const SendRecorder* recorder, int32_t questIndex = kProbeQuest)
        : recorder_(recorder), start_(recorder ? recorder->Requests().size() : 0) {
        GameOptions* options = GameData::Instance()->GetGameOptions();
        if (!options) {
            GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
            options = GameData::Instance()->GetGameOptions();
            ownOptions_ = true;
        }
        savedLoggedIn_ = GameServerLoggedIn();
        SetGameServerLoggedIn(true);  // the reports go out only after the login
        savedMode_ = (*options)[GameOptions::kQuestMode];
        (*options)[GameOptions::kQuestMode] = 1;
        g_QuestTracker.Clear();
        Quest quest;
        quest.index = questIndex;
        for (int id = 0; id < kEventCount; ++id) quest.objectives.push_back({id, 1000});
        g_QuestTracker.Accept(&quest);
    }
    ~QuestProbe() {
        g_QuestTracker.Clear();
        SetGameServerLoggedIn(savedLoggedIn_);
        if (ownOptions_)
            GameData::Instance()->SetGameOptions(nullptr);
        else if (GameOptions* options = GameData::Instance()->GetGameOptions())
            (*options)[GameOptions::kQuestMode] = savedMode_;
    }
    QuestProbe(const QuestProbe&) = delete;
    QuestProbe& operator=(const QuestProbe&) = delete;

    // The ids of the event reports (request 79) among the recorded requests.
    static std::vector<int> Events(const SendRecorder& recorder, size_t from = 0) {
        std::vector<int> ids;
        const std::vector<SentRequest> all = recorder.Requests();
        for (size_t k = from; k < all.size(); ++k) {
            const SentRequest& r = all[k];
            if (r.body.size() == 5 && r.body[0] == 79)
                ids.push_back(static_cast<int>(r.body[1] | r.body[2] << 8 | r.body[3] << 16 |
                                               static_cast<uint32_t>(r.body[4]) << 24));
        }
        return ids;
    }
    // The reports since the probe began (given a recorder).
    std::vector<int> Events() const { return recorder_ ? Events(*recorder_, start_) : std::vector<int>{}; }

private:
    const SendRecorder* recorder_ = nullptr;
    size_t start_ = 0;
    uint8_t savedMode_ = 0;
    bool ownOptions_ = false;
    bool savedLoggedIn_ = false;
};
