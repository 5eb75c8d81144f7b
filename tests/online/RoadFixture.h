// A fresh login road for each test: its own game folder (settings,
// GameExit.txt), a text table whose every road text is its own key, no
// connection, no box, and the state of a connect in progress.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameState.h"
#include "media/TextTable.h"
#include "net/FramePacket.h"
#include "net/Send.h"
#include "net/SessionRequests.h"
#include "net/SocketPump.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "platform/Settings.h"
#include "servers/LoopbackServer.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "ui/MessageBox.h"

inline constexpr const char* kRoadKeys[] = {
    "_TEXT_MSGBOX_SERVER_CHANGE_FAIL__",
    "_TEXT_MSGBOX_SERVER_CONNECT_FAIL_USE_ANOTHER_SERVER__",
    "_TEXT_MSGBOX_DISMATCH_ID_OR_PASSWORD__",
    "_TEXT_MSGBOX_CONNECTED_FAIL_TRY_AGAIN__",
    "_TEXT_MSGBOX_BLOCKED_ID_CALL_INFO_CENTER__",
    "_TEXT_MSGBOX_LOGIN_FAIL_PLEASE_RECONNECT__",
    "_TEXT_MSGBOX_EXIST_EQUAL_NICKNAME__",
    "_TEXT_MSGBOX_FAIL_CHARACTER_CREATE_PLEASE_TRY_AGAIN__",
    "_TEXT_MSGBOX_FAIL_IN_CHARACTER_DELETE__",
    "_TEXT_MSGBOX_FAIL_IN_GUILDJOIN_CHARACTER_DELETE__",
    "_TEXT_MSGBOX_WAITING_SERVER_RESPONSE__",
    "_TEXT_MSGBOX_DISCONECTED_FROM_SERVER__",
    "_TEXT_MSGBOX_FAIL_SEVER_CONNECT_USE_ANOTHER_SERVER__",
    "_TEXT_MSGBOX_FAIL_CHANNEL_SEVER_CONNECT_USE_ANOTHER_CHANNEL_SERVER__",
    "_TEXT_MSGBOX_EXCEED_TOTAL_CONNECTED_USER_FOR_ANOTHER_CHANNEL_USE2__",
    "_TEXT_PRACTICE_EXCLUSIVEUSE_SERVER__",
    "_TEXT_TUMBLEBRAWL_SERVER__",
    kNoAnswerTextKey,
};

// Runs the client's socket events until the condition holds (or 5 s pass).
template <class F>
bool Pumping(const wire::LoopbackServer& server, F condition) {
    return server.WaitFor([&] {
        PumpSocketEvents();
        return condition();
    });
}

class RoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<TempGameDir>();
        plat::ReloadSettings();
        TextTable::DestroyAndFree();
        std::u16string entries;
        for (const char* key : kRoadKeys) {
            const std::u16string k(key, key + std::char_traits<char>::length(key));
            entries += u"<" + k + u">\t<" + k + u">\n";
        }
        TextTable::GetInstance()->ParseEntries(entries);
        CloseServerConnections();
        // no registration of a test before waits on: the village entry's own starts the wait
        ResetPeerLink();
        ResetLoginState();
        g_MessageBox = MessageBoxState{};
        GAME_SUN = kStateFade;
        SetQuitFlag(false);
        SetGameServerLoggedIn(false);
        g_InWorld = false;  // the road starts outside the world, whatever a test before left
        ResetSendDropCounts();
        systemBoxes.calls.clear();
    }
    void TearDown() override {
        SetSendSink(nullptr);  // a test that stopped half-way may have left the connection's sink in place
        CloseServerConnections();
        SetQuitFlag(false);
        TextTable::DestroyAndFree();
        dir_.reset();
        plat::ReloadSettings();
        ResetLoginState();
        g_LauncherVersion = LauncherVersion{};
    }

    // The box's lines joined: the text it was opened with.
    static std::string BoxText() {
        std::string text;
        for (const auto& line : g_MessageBox.lines) text += line;
        return text;
    }

    static void ExpectBox(int state, const std::string& text, int mode) {
        EXPECT_EQ(GAME_SUN, state);
        EXPECT_TRUE(g_MessageBox.open);
        EXPECT_EQ(BoxText(), text);
        EXPECT_EQ(g_MessageBox.mode, mode);
    }

    const TempGameDir& dir() const { return *dir_; }

    // Sprite sheets and the text table file are missing here: their boxes stay quiet.
    MessageBoxRecorder systemBoxes;

private:
    std::unique_ptr<TempGameDir> dir_;
};
