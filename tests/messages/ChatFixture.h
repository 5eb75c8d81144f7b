// The chat without the program's start-up: fresh player rows (row 0 the
// local player "me"/"Me" in the field), laid-out empty logs, a manual clock
// past the history's start-up gate, a logged-in recorder in place of the game
// server, and the text table's Korean defaults.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "media/TextTable.h"
#include "messages/ChatCommand.h"
#include "messages/ChatHistory.h"
#include "messages/ChatLog.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "support/LittleEndian.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "ui/PopupMenu.h"
#include "support/CoreReset.h"

inline std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// A codec string: u16 count and the bytes.
inline std::string Str(std::string_view s) {
    std::string out;
    Put16(out, s.size());
    out.append(s);
    return out;
}
inline std::string U16(uint64_t v) {
    std::string out;
    Put16(out, v);
    return out;
}
inline std::string U32(uint64_t v) {
    std::string out;
    Put32(out, v);
    return out;
}
inline std::string U64(uint64_t v) {
    std::string out;
    Put64(out, v);
    return out;
}

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        TextTable::GetInstance();
        ResetCoreState();
        delete g_pGame;
        g_pGame = new Game();
        ResetPopupMenus();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        g_localUserIndex = 0;
        AddPlayer(0, "me", "Me");
        g_RefuseWhispers = 0;
        ResetChatState();
        clock_.Advance(kChatRepeatGateMs);
        GAME_SUN = kStateZone;
        SetGameServerLoggedIn(true);
        ResetSendDropCounts();
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        ClearHooks();
        TextTable::DestroyAndFree();
    }

    static User& Row(int row) { return GameData::Instance()->GetUsers()[row]; }
    static User& Local() { return Row(g_localUserIndex); }
    static User& AddPlayer(int row, const char* accountId, const char* nickname) {
        User& user = Row(row);
        user.present = 1;
        user.accountId = accountId;
        user.nickname = nickname;
        return user;
    }

    // The bodies sent since the last call.
    std::vector<std::string> TakeRequests() {
        std::vector<std::string> out;
        const std::vector<SentRequest> all = recorder_.Requests();
        for (size_t i = seen_; i < all.size(); ++i) out.emplace_back(all[i].body.begin(), all[i].body.end());
        seen_ = all.size();
        return out;
    }

    static const ChatLog& Log(ChatLogId id) { return GetChatLog(id); }
    static std::string LastText(ChatLogId id) {
        const ChatLog& log = GetChatLog(id);
        return log.LineCount() ? log.Line(log.LineCount() - 1).text : "";
    }

    ManualClock clock_;
    SendRecorder recorder_;
    MessageBoxRecorder boxes_;  // the text table's missing file

private:
    size_t seen_ = 0;
};
