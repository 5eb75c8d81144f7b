/*
 * Takes the player from login to channel selection, with character creation in between when the
 * account needs it. Login result 0 asks for the channel list, whose arrival switches the screen;
 * result 2 opens creation, and a successful creation leads to the list as well, for some fighters
 * after a comic. The handlers share the login state and the socket's awaitingList flag. Each reads
 * its fields before changing anything, so a message that fails to decode leaves no half-made
 * state.
 */
#include "online/road/ChannelMessages.h"

#include <array>
#include <string>

#include "core/GameState.h"
#include "online/OnlineSeams.h"
#include "online/road/CharacterCreateScreen.h"
#include "online/road/LoginRoadSteps.h"
#include "online/road/LoginState.h"
#include "online/road/RoadBoxes.h"
#include "online/road/ServerConnections.h"
#include "platform/TextCodec.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"

namespace {

// Cuts a server text to the size of a channel row's field; the extra byte leaves room for the
// terminator.
std::string TableText(const std::string& text) {
    char cut[kTableTextChars + 1];
    return std::string(cut, plat::CopyTextBounded(cut, sizeof cut, text));
}

// The creation screen loads its own sheet into the same background slot, so this has to run again
// on the way back to the channel list.
void LoadChannelBackground() { LoadBackgroundSprite("ChannelSelect.spr", ".\\data\\", "BackArgSpr0001.ark"); }

void OnLoginResult(Packet& packet) {
    int8_t result = 0;
    packet.ReadI8(result);
    std::array<std::string, 3> texts;
    // Only results 0 and 2 are read as carrying the three texts; for the others the result byte is
    // all that is taken.
    if (result == 0 || result == 2)
        for (std::string& t : texts) packet.ReadStdString(t);

    ChannelServerSocket& socket = GetChannelServerSocket();
    // a successful login waits on for the list
    socket.awaitingList = result == 0;
    // These steps run for every result and come before the switch, which may open a box of its
    // own.
    ClearTextInput();
    CloseWaitingBox();
    LoadChannelBackground();
    switch (result) {
    case 0:
        GetLoginState().loginTexts = texts;
        SendChannelInfo();
        break;
    case 2:
        GetLoginState().loginTexts = texts;
        EnterCharacterCreation();
        break;
    case 3:
        OpenRoadBox("_TEXT_MSGBOX_BLOCKED_ID_CALL_INFO_CENTER__",
                    "게임접속이 차단된 아이디입니다. 1:1게시판에 문의해 주시기 바랍니다.", 500000, kMessageBoxQuit);
        break;
    case 6:
        OpenPlainRoadBox("Invaild Version", 50000, kMessageBoxQuit);
        break;
    default:
        OpenRoadBox("_TEXT_MSGBOX_LOGIN_FAIL_PLEASE_RECONNECT__", "로그인에 실패했습니다. 다시 접속해 주세요.", 50000,
                    kMessageBoxQuit);
        break;
    }
}

// Reads the stored rows first: a message that does not decode changes nothing.
void OnChannelList(Packet& packet) {
    int16_t count = 0;
    packet.ReadI16(count);
    // Zero is a valid count and gives an empty list; a negative one drops the message through the
    // catch in HandleChannelMessage.
    if (count < 0) throw InvalidPacketException();
    const int rows = count < kChannelRows ? count : kChannelRows;
    // Starts from empty rows and replaces the whole table, so with a count of 3 the rows from
    // index 3 on are blank instead of keeping an older list.
    std::array<ChannelEntry, kChannelRows> read{};
    for (int i = 0; i < rows; ++i) {
        ChannelEntry& c = read[i];
        std::string address, name;
        packet.ReadI16(c.users);
        packet.ReadStdString(address);
        packet.ReadStdString(name);
        packet.ReadI32(c.port);
        c.address = TableText(address);
        c.name = TableText(name);
    }
    GetLoginState().channels = read;
    // The list has come, so the wait set by login result 0 ends here.
    GetChannelServerSocket().awaitingList = false;
    if (g_pUiState) g_pUiState->StartFade(kFadeIn);
    GAME_SUN = kStateChannelSelect;
}

struct IntroComic {
    const char* name;
    int pages;
};
// by the character chosen on the creation screen
constexpr IntroComic kIntroComics[] = {{"Cro", 12},  {"Marshall", 14}, {"Caribbean", 14}, {"KangHyuk", 18},
                                       {"Chris", 13}, {"Hikaru", 14},   {"Goliat", 28},    {"Ryol", 23}};
// Only the first eight characters have a comic: a choice of 7 opens the last entry, while 8 to 11
// go straight to the channel list.
constexpr int kIntroComicCount = static_cast<int>(sizeof kIntroComics / sizeof kIntroComics[0]);

// On success the player moves on to a comic or the channel list. Results 1 and 2 show a box and
// return to the creation screen; other failures leave the screen as it is.
void OnCreationResult(Packet& packet) {
    int8_t result = 0;
    packet.ReadI8(result);
    std::string firstText;
    if (result == 0) packet.ReadStdString(firstText);
    EmptyBankStorage();
    if (result == 0) {
        // Replaces only the first of the three texts kept from the login; the other two stay
        // valid.
        GetLoginState().loginTexts[0] = firstText;
        const int chosen = g_CharacterCreateScreen.chosen;
        // The choice is still -1 if no fighter was picked, so both ends are checked before it
        // indexes the table.
        if (chosen >= 0 && chosen < kIntroComicCount) {
            // the viewer asks for the channel list when the comic closes
            LoadBackgroundSprite("MovieHouse.spr", ".\\data\\", "BackArgSpr0002.ark");
            g_OnlineSeams.OpenIntroComic(kIntroComics[chosen].name, kIntroComics[chosen].pages);
            return;
        }
        LoadChannelBackground();
        SendChannelInfo();
        GAME_SUN = kStateChannelSelect;
        return;
    }
    if (result == 1)
        OpenRoadBox("_TEXT_MSGBOX_EXIST_EQUAL_NICKNAME__", "이미 사용중인 닉네임입니다.", 50, kMessageBoxPlain);
    else if (result == 2)
        OpenRoadBox("_TEXT_MSGBOX_FAIL_CHARACTER_CREATE_PLEASE_TRY_AGAIN__",
                    "캐릭터 생성에 실패했습니다. 다시 시도해 주세요.", 50, kMessageBoxPlain);
    else
        return;
    GAME_SUN = kStateCharacterCreate;
    ResumeCharacterCreation();
}

// Success sends the player to creation, since the account has no character to enter with. Results
// 1 and 2 only explain the refusal, and any other value does nothing.
void OnDeletionResult(Packet& packet) {
    int32_t result = 0;
    packet.ReadI32(result);
    if (result == 0) {
        EnterCharacterCreation();
        ResetQuickSlotsForNewCharacter();
    } else if (result == 1) {
        OpenRoadBox("_TEXT_MSGBOX_FAIL_IN_CHARACTER_DELETE__", "캐릭터 삭제에 실패했습니다.", 140, kMessageBoxPlain);
    } else if (result == 2) {
        OpenRoadBox("_TEXT_MSGBOX_FAIL_IN_GUILDJOIN_CHARACTER_DELETE__", "길드에 가입된 캐릭터는 삭제할 수 없습니다.", 140,
                    kMessageBoxPlain);
    }
}

}  // namespace

void HandleChannelMessage(Packet& packet) {
    // Read outside the try block so that the catch can still name the message it drops.
    const uint16_t opcode = packet.GetOpcode();
    try {
        switch (opcode) {
        case 1:
            SendChannelAuthLogin();
            break;
        case 3:
            OnLoginResult(packet);
            break;
        case 4:
            OnChannelList(packet);
            break;
        case 5:
            OnCreationResult(packet);
            break;
        case 6:
            OnDeletionResult(packet);
            break;
        default:  // 2 (the server's keep-alive) and anything else
            break;
        }
    } catch (const InvalidPacketException&) {
        LogDroppedMessage("channel", opcode);
    }
}
