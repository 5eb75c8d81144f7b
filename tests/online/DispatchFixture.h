// The game-server messages without the connections: fresh user rows, the
// login road's state at the moment the game server answers (channel row 2 on
// port 7000 picked, the login texts and the launcher cookie read), a recorder
// in place of the game server and the text table's Korean defaults.
#pragma once
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "media/TextTable.h"
#include "net/GameUdpSocket.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "online/OnlineSeams.h"
#include "online/road/GameDispatcher.h"
#include "online/road/LoginState.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "support/MessageBoxRecorder.h"
#include "support/SeamOverride.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiState.h"
#include "world/UserList.h"
#include "support/CoreReset.h"

inline constexpr int kPickedChannel = 2;
inline constexpr int32_t kPickedChannelPort = 7000;

// A UI state of its own in g_pUiState while it lives, for the handlers' stamps.
struct LentUiState {
    UiState ui;
    UiState* saved = g_pUiState;
    LentUiState() { g_pUiState = &ui; }
    ~LentUiState() { g_pUiState = saved; }
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        TextTable::GetInstance();
        ResetCoreState();
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ClearAllUserLists();
        g_localUserIndex = 0;
        GetLoginState() = LoginState{};
        GetLoginState().channels[kPickedChannel].port = kPickedChannelPort;
        GetLoginState().selectedChannel = kPickedChannel;
        GetLoginState().loginTexts = {"first", "second", "third"};
        g_Cpcookie = "cp-cookie";
        g_MessageBox = MessageBoxState{};
        GetSystemMessageList().Clear();
        ClearTextInput();
        SetGameServerLoggedIn(false);
        ResetGameDispatchCounts();
    }
    void TearDown() override {
        GetGameUdpSocket().Close();  // the server key opens it
        SetGameServerLoggedIn(false);
        g_Cpcookie.clear();
        TextTable::DestroyAndFree();
    }

    static void Dispatch(const std::vector<uint8_t>& message) { DispatchGameMessage(message); }

    // The box's text as the player reads it, its lines joined.
    static std::string BoxText() {
        std::string all;
        if (g_MessageBox.open)
            for (const auto& line : g_MessageBox.lines) all += line;
        return all;
    }
    static std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

    SendRecorder recorder_;
    MessageBoxRecorder boxes_;  // the text table's missing file
    SeamOverrides seams_;
};
