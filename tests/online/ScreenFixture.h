// What the selection and creation screen tests share: an in-memory display,
// the click latches set as the window procedure would, a manual clock, and
// the screens' actions that reach a server recorded in call order.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "online/peer/PeerLink.h"
#include "online/road/LoginState.h"
#include "online/road/OnlineRoad.h"
#include "online/road/ServerScreenActions.h"
#include "support/ManualClock.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "writers/SpriteWriter.h"
#include "support/CoreReset.h"

// Gives a frame of one colour, so a test can recognise what was drawn by reading a single pixel.
inline SpriteImage SolidFrame(int w, int h, uint16_t colour) {
    SpriteImage f;
    f.width = w;
    f.height = h;
    f.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    return f;
}

// A derived fixture calls this SetUp before its own and this TearDown after its own, because its
// sprites and screen state rely on the display and the core state prepared here.
class ScreenTest : public ::testing::Test {
protected:
    ManualClock clock;
    MessageBoxRecorder systemBoxes;
    std::vector<std::string> calls;  // "name address:port" in call order

    void SetUp() override {
        ResetCoreState();
        ResetInputState();
        ResetPopupMenus();
        OpenDisplayInMemory();
        CreatePage(1, 800, 600);
        CreatePage(2, 800, 600);
        FetchPagePointer(1);
        CreateUiState();
        g_MessageBox = MessageBoxState{};
        GetLoginState() = LoginState{};
        // The clock leaves zero before the connect time is taken from it, so the screens' idle
        // time counts from the end of SetUp. A test that advances by the idle limit therefore
        // reaches it exactly.
        clock.Advance(10000);
        GetLoginState().lastConnectTime = clock.now;
        // the program's own actions, those that reach a server recorded instead
        InstallServerScreenActions();
        ServerScreenActions& a = GetServerScreenActions();
        // Builds an action that only notes its name. The pointer is kept, not the text, so the
        // names must be string literals.
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        a.DisconnectServerList = record("DisconnectServerList");
        a.SendServerListInfo = record("SendServerListInfo");
        a.DisconnectChannelServer = record("DisconnectChannelServer");
        a.SendChannelInfo = record("SendChannelInfo");
        a.SendCharacterDelete = record("SendCharacterDelete");
        a.ConnectServerList = [this](const std::string& address, int port) {
            calls.push_back("ConnectServerList " + address + ":" + std::to_string(port));
        };
        a.ConnectChannelServer = [this](const std::string& address, int port) {
            calls.push_back("ConnectChannelServer " + address + ":" + std::to_string(port));
        };
        // Unlike the other connects this one returns a result, read at the time of the call, so a
        // test can set it at any point before the click.
        a.ConnectGameServer = [this](const std::string& address, int port) {
            calls.push_back("ConnectGameServer " + address + ":" + std::to_string(port));
            return gameConnectResult;
        };
    }
    void TearDown() override {
        // The recorded actions hold a pointer to this fixture and must be gone before it is
        // destroyed.
        GetServerScreenActions() = ServerScreenActions{};
        g_UdpAuthPending = 0;
        DestroyUiState();
        ResetPopupMenus();
        g_MessageBox = MessageBoxState{};
        ResetCoreState();
        ResetInputState();
    }

    // Moves the pointer without a click, which is all a hover test needs.
    void MoveTo(int x, int y) {
        g_MouseX = x;
        g_MouseY = y;
    }
    // A completed click there, past the shared click gate.
    void ClickAt(int x, int y) {
        // The click is only latched here; it takes effect when the test next draws the screen. The
        // second added each time also sets the spacing that the refresh tests count on.
        clock.Advance(1000);
        MoveTo(x, y);
        g_MouseClicked = 1;
    }
    // Empty for a closed box, so text left over in its lines is not taken for a message on show.
    std::string BoxText() const { return g_MessageBox.open ? std::string(g_MessageBox.lines[0]) : std::string(); }

    // What ConnectGameServer reports: 0 for a connection, -1 for a failure.
    int gameConnectResult = 0;
};
