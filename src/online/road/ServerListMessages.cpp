/*
 * Answers the server-list server: a packet is dispatched on its opcode to the login request, the
 * login result or the server table. A good login loads the list screen and asks for the list,
 * which arrives later as opcode 4 and fills LoginState's rows. The packet's read calls throw when
 * the data does not decode, and the single catch drops such a message before it has changed any
 * stored row.
 */
#include "online/road/ServerListMessages.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/GameState.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"

namespace {

// Matched against the id in the message, not the row number.
constexpr int kBeginnerServerId = 7;

void OnLoginResult(int8_t result) {
    ClearTextInput();
    // Runs before the switch because it closes whatever box is open; placed after it, it would
    // close the result's own box.
    CloseWaitingBox();
    switch (result) {
    case 0:
        LoadBackgroundSprite("ServerList.spr", ".\\data\\", "BackArgSpr0001.ark");
        GAME_SUN = kStateServerSelect;
        SendServerListInfo();
        break;
    case 1:
        OpenPlainRoadBox("Invaild Version", 50000, kMessageBoxQuit);
        break;
    case 2:
        LoadBackgroundSprite("Login.spr", ".\\data\\", "Sprite0016.ark");
        OpenRoadBox("_TEXT_MSGBOX_DISMATCH_ID_OR_PASSWORD__", "아이디나 패스워드가 맞지 않습니다", 60, kMessageBoxPlain);
        GAME_SUN = kStateFighterSelect;
        DisconnectServerList();
        break;
    case 3:
        OpenPlainRoadBox("Not Server Ready", 50000, kMessageBoxQuit);
        break;
    case 4:
        OpenPlainRoadBox("Not Connection a Place", 50000, kMessageBoxQuit);
        break;
    default:
        OpenRoadBox("_TEXT_MSGBOX_CONNECTED_FAIL_TRY_AGAIN__", "접속에 실패했습니다. 다시 시도해 주세요.", 50000,
                    kMessageBoxQuit);
        break;
    }
}

struct ServerRow {
    ServerEntry entry;
    bool listed = false;
};

std::string DisplayName(int32_t id) {
    if (id == kBeginnerServerId) return RoadText("_TEXT_PRACTICE_EXCLUSIVEUSE_SERVER__", "초보 전용 서버");
    char name[kTableTextChars + 1];
    // The id is padded to two places: 12 follows the label after one space, 3 after two.
    std::snprintf(name, sizeof name, "%s %2d", RoadText("_TEXT_TUMBLEBRAWL_SERVER__", "텀블브롤 서버"), id);
    return name;
}

// Keeps at most kTableTextChars bytes, cut on a character boundary.
std::string TableText(const std::string& text) {
    char cut[kTableTextChars + 1];
    return std::string(cut, plat::CopyTextBounded(cut, sizeof cut, text));
}

// Reads the stored rows first: a message that does not decode changes nothing.
void OnServerList(Packet& packet) {
    uint32_t count = 0;
    packet.ReadU32(count);
    // Compared as unsigned, so a count such as 0xFFFFFFFF is cut to kServerRows instead of turning
    // negative; rows past the limit are not read.
    const int rows = count < static_cast<uint32_t>(kServerRows) ? static_cast<int>(count) : kServerRows;
    std::array<ServerRow, kServerRows> read{};
    for (int i = 0; i < rows; ++i) {
        ServerRow& r = read[i];
        uint32_t listed = 0, users = 0, capacity = 0;
        std::string address;
        packet.ReadI32(r.entry.id);
        packet.ReadU32(listed);
        packet.ReadStdString(address);
        packet.ReadU16(r.entry.port);
        packet.ReadU32(users);
        packet.ReadU32(capacity);
        r.entry.address = TableText(address);
        r.entry.users = static_cast<int16_t>(users);
        r.entry.capacity = static_cast<int16_t>(capacity);
        r.listed = listed != 0;
    }
    LoginState& s = GetLoginState();
    for (int i = 0; i < rows; ++i) {
        ServerEntry& e = s.servers[i];
        // The old name is taken before the entry is overwritten, since a row not marked as listed
        // keeps it. The select screen skips rows with an empty name.
        std::string name = read[i].listed ? TableText(DisplayName(read[i].entry.id)) : e.displayName;
        e = read[i].entry;
        e.displayName = std::move(name);
    }
}

}  // namespace

void HandleServerListMessage(Packet& packet) {
    const uint16_t opcode = packet.GetOpcode();
    try {
        switch (opcode) {
        case 1:
            SendServerListAuthLogin();
            break;
        case 2: {
            int8_t result = 0;
            packet.ReadI8(result);
            // Reached only when the result was read; a message that fails to decode leaves the
            // wait in force.
            GetServerListSocket().awaitingLogin = false;
            OnLoginResult(result);
            break;
        }
        case 4:
            OnServerList(packet);
            break;
        default:
            break;
        }
    } catch (const InvalidPacketException&) {
        LogDroppedMessage("server list", opcode);
    }
}
