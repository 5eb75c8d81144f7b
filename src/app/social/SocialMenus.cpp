/*
 * Handles the social menus of the zone screen: the user action menu, notes and shouts, card,
 * party, guild, friend and travel questions, the nickname change and the party windows. Most come
 * as a pair, an input handler that decides and sends and a draw handler that paints, though some
 * draw handlers take clicks too. The pairs share g_SelectedUser, the invitation records, the typed
 * text and one set of dialog buttons, which input must place before drawing uses them.
 * RegisterSocialMenus links the pairs to their menu ids, and AnswerQuestion carries the common OK
 * and Cancel flow.
 */
#include "app/social/SocialMenus.h"

#include "app/kit/ScreenKeys.h"
#include "app/items/InventoryInput.h"
#include "app/items/ItemUse.h"

#include "core/Game.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "hud/UserPanels.h"
#include "items/InventoryPanelState.h"
#include "items/ItemUseState.h"
#include "media/Draw16.h"
#include "media/ImageButton.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "messages/ChatLog.h"
#include "messages/ChatMessage.h"
#include "messages/MessageRows.h"
#include "messages/SelectedUser.h"
#include "messages/SendPacket.h"
#include "net/SessionRequests.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/TradeMessages.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/TextInput.h"
#include "ui/UiResources.h"
#include "ui/WordFilter.h"
#include "world/FriendRequests.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/SocialRequests.h"
#include "world/UserList.h"
#include "world/WorldMapScreen.h"
#include "world/WorldRows.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

// Row 0 is the heading with the account id and rows 1 to 5 are actions. Row 6 is either friend
// deletion or the close row, and an empty string marks a row that is not shown.
std::string g_UserMenuRows[kUserMenuRowCount];
// 6 for a stranger and 7 for a friend; PrepareUserMenu sets it together with the rows, and the
// click handler tests it before the fixed row numbers.
int g_UserMenuCloseRow = 6;
// The zone that OK in the dungeon question leads to; it must be set before that menu opens.
int16_t g_DungeonQuestionZone = 0;

namespace {

constexpr uint8_t kLeader = 1;
constexpr int kInterfaceSound = 0;
constexpr int kCardEquipClickDelay = 5;
constexpr int kNoteLimit = 40, kNicknameLimit = 12, kShoutLimit = 80, kShoutWidth = 240, kTitleLimit = 20;
constexpr int kShortBoxSteps = 20, kNicknameBoxSteps = 30, kShoutRefusedFrames = 50;
constexpr int kBlockedMissionType = 1;

const char* Text(const char* key, const char* utf8) { return TextTable::GetInstance()->GetText(key, utf8); }

void Box(const char* key, const char* utf8) { ShowMessageBox(Text(key, utf8)); }

struct Rect {
    int left, top, right, bottom;
};
bool Over(const Rect& r) { return IsMouseOver(r.left, r.top, r.right, r.bottom); }
bool Clicked(const Rect& r) { return IsMouseClicked(r.left, r.top, r.right, r.bottom); }
// A release over the rectangle, taken.
bool Released(const Rect& r) {
    // The pointer is tested first, so a release elsewhere stays available for the next rectangle.
    if (!Over(r) || !MouseClicked()) return false;
    ConsumeMouseClick();
    return true;
}

// Also false while a message box is up, so a click or Enter meant for the box does not answer the
// menu beneath it.
bool QuietOnTop(int slot) { return MenuOnTop(slot) && !g_MessageBox.open; }

// ---- the selected user

User* SelectedRow() { return MessageUserRow(g_SelectedUser.g_TargetUserIndex); }

// Compares account ids instead of row numbers; without a local user the answer is no.
bool SelectedIsLocal() {
    const User* local = LocalUser();
    return local && g_SelectedUser.g_TargetAccountId == local->accountId;
}

bool SelectedLeadsParty() {
    const User* row = SelectedRow();
    return row && row->partyRole == kLeader;
}

bool SelectedIsFriend() {
    // Either name is enough, so an entry known by account id or by nickname counts.
    return g_FriendList.ContainsName(g_SelectedUser.g_TargetAccountId.c_str()) ||
           g_FriendList.ContainsName(g_SelectedUser.g_TargetNickname.c_str());
}

// ---- the shared question box

using Answer = QuestionAnswer;

// OK on a completed click or the Enter edge (taken), Cancel on a click.
Answer ReadQuestion() {
    // The buttons are shared by the dialogs, and menus 50 and 63 put them elsewhere. They are
    // therefore placed again on each read, before the click test that depends on their position.
    DialogOkButton().Init(364, 385, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(452, 385, 3, 4, 5, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) return Answer::Ok;
    if (g_KeyPressed[VK_RETURN]) {
        // Taken here, so the same Enter cannot answer whatever is on top next.
        g_KeyPressed[VK_RETURN] = 0;
        return Answer::Ok;
    }
    if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) return Answer::Cancel;
    return Answer::None;
}

void DrawQuestionBox() { g_InterfaceSprite.Draw(243, 182, 2, kFacingRight); }

void DrawQuestionButtons(int slot) {
    if (!MenuOnTop(slot)) return;
    // Draws at the place the input handler last gave the buttons, so a menu using this must have
    // run ReadQuestion first.
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

void QuestionLine(int y, const std::string& line) { DrawTextCenteredF(400, y, "%s", line); }

// True from exactly kQuestionTimeoutMs after the last menu change.
bool TimedOut() { return timeGetTime() - MenuChangeTime() >= kQuestionTimeoutMs; }

// ---- 8: the user action menu

constexpr int kRowLeft = 345, kRowRight = 455;
// 18 pixels high, from 4 above the label's y to 14 below it. Clicks and the hover bar both use it,
// so they cannot drift apart.
Rect RowRect(int k) { return {kRowLeft, UserMenuRowY(k) - 4, kRowRight, UserMenuRowY(k) + 14}; }

// The three kick cases look the same to the player and differ in what PartyRow does. Null for None
// tells the caller to keep the label it has.
const char* PartyRowLabel(PartyEntry entry) {
    switch (entry) {
    case PartyEntry::Leave: return Text("_TEXT_MSG_LEAVE_PARTY2__", "파티탈퇴");
    case PartyEntry::JoinRequest: return Text("_TEXT_MSG_JOIN_T0_PARTY__", "파티참여");
    case PartyEntry::Invite: return Text("_TEXT_MSG_INVITE_T0_PARTY__", "파티초대");
    case PartyEntry::Kick:
    case PartyEntry::KickBlocked:
    case PartyEntry::NoZoneRecord: return Text("_TEXT_MSG_KICK_FROM_PARTY__", "파티강퇴");
    case PartyEntry::None: break;
    }
    return nullptr;
}

bool InFieldZone() {
    const User* local = LocalUser();
    // Zone 0 is ruled out before the table is asked, and a zone without a record does not count as
    // a field.
    if (!local || local->zone == 0) return false;
    const ZoneBase* base = FindZoneBase(local->zone);
    return base && base->FIELD_MOP_ZONE >= 0;
}

void TradeRow() {
    // The two refusals leave the action menu open under their box; the menus are closed when a
    // request really goes out.
    if (InFieldZone()) {
        Box("_TEXT_MSGBOX_CAN_NOT_TRADE_IN_FIELD__", "필드에선 거래가 안됩니다");
        return;
    }
    PlaySoundEffect(kInterfaceSound);
    if (g_RefuseTrade) {
        Box("_TEXT_MSGBOX_RELEASE_TRADE_DENY_STATE__", "거래거부 상태를 풀어주세요");
        return;
    }
    ClearTextInput();
    CloseAllMenus();
    ShowMessageBoxF("%s %s", Text("_TEXT_MSG_REQUEST_TRADE_TO_MR__", "님에게 거래를 요청했습니다"),
                    g_SelectedUser.g_TargetNickname);
    SendTradeRequest(g_SelectedUser.g_TargetNickname.c_str());
}

void FriendRow() {
    PlaySoundEffect(kInterfaceSound);
    ClearTextInput();
    const User* local = LocalUser();
    // A second guard against adding oneself, by nickname, where the menu's own check goes by
    // account id.
    if (local && g_SelectedUser.g_TargetNickname == local->nickname) return;
    const char* key = nullptr;
    const char* utf8 = nullptr;
    // Checked before the limit, so picking an existing friend while the list is full still says
    // that the user is already registered.
    if (SelectedIsFriend()) {
        key = "_TEXT_FRIEND_FAIL__", utf8 = "이미 친구로 등록되어 있습니다";
    } else if (g_FriendList.Count() >= kMaxFriends) {
        key = "_TEXT_MAX_FRIEND__", utf8 = "친구추가는 50명까지만 가능합니다";
    } else {
        SendFriendAdd(g_SelectedUser.g_TargetAccountId, g_SelectedUser.g_TargetNickname);
        // The local list is filled at once, without waiting for a reply, and the new friend is
        // marked online because the user was just picked.
        g_FriendList.AddUser(g_SelectedUser.g_TargetAccountId.c_str(), g_SelectedUser.g_TargetNickname.c_str(), g_SelectedUser.g_TargetUserIndex);
        g_FriendList.SetOnlineByName(g_SelectedUser.g_TargetAccountId.c_str(), 1);
        key = "_TEXT_FRIEND_ADD__", utf8 = "친구 추가했습니다";
    }
    CloseAllMenus();
    Box(key, utf8);
}

void NoteRow() {
    PlaySoundEffect(kInterfaceSound);
    // Old typed text is dropped first, so that the note starts empty.
    ClearTextInput();
    CloseAllMenus();
    OpenMenu(kMenuNoteInput);
}

void PartyRow() {
    // Decided afresh at the click and not taken from the label, because party state may have
    // changed since the row was drawn.
    switch (DecidePartyEntry()) {
    case PartyEntry::Leave:
        ClearTextInput();
        LeaveLocalParty();
        CloseTopMenu();
        break;
    case PartyEntry::JoinRequest:
        ClearTextInput();
        // The old member list is emptied before asking to join, so that it does not mix with the
        // members of the new party.
        g_PartyList.Clear();
        SendPartyJoinRequest(g_SelectedUser.g_TargetUserIndex);
        CloseTopMenu();
        break;
    case PartyEntry::Invite:
        ClearTextInput();
        SendPartyInvite(g_SelectedUser.g_TargetAccountId);
        CloseTopMenu();
        break;
    case PartyEntry::Kick:
        ClearTextInput();
        // Command 1 asks for the kick; the vote in menu 54 agrees with command 2.
        SendPartyMemberCommand(1, g_SelectedUser.g_TargetAccountId);
        CloseTopMenu();
        break;
    // The kick is dropped silently and the menu closes, whereas without a zone record the menu
    // stays open.
    case PartyEntry::KickBlocked:
        ClearTextInput();
        CloseTopMenu();
        break;
    case PartyEntry::NoZoneRecord:
        ClearTextInput();
        break;
    case PartyEntry::None:
        break;
    }
}

void GuildRow() {
    const User* row = SelectedRow();
    const User* local = LocalUser();
    // The selected user's own guild is looked at first, so that refusal wins even when the local
    // user could not invite anyway.
    if (row && row->guildId >= 1) {
        Box("_TEXT_MSGBOX_JOINED_GUILD_ALREADY__", "이미 길드에 가입되어 있습니다");
    } else if (local && (local->guildRank == 2 || local->guildRank == 3) && local->guildId >= 1) {
        // Kind 1 sends the invitation; the invited side answers with kind 2 in
        // ProcessGuildInviteMenu.
        SendGuildInvite(1, g_SelectedUser.g_TargetAccountId);
        Box("_TEXT_MSGBOX_SENDED_INVITE_MESSAGE__", "초대메세지를 보냈습니다");
    } else {
        Box("_TEXT_MSGBOX_CANUSE_MENU_ONLY_GUILD_MASTER__", "길마만 사용할수 있는 메뉴입니다");
    }
}

void ProcessUserActionMenu(int slot) {
    // Without a target the rows have nobody to act on, so the menu goes away.
    if (g_SelectedUser.g_TargetUserIndex == -1) {
        CloseTopMenu();
        return;
    }
    if (!QuietOnTop(slot)) return;
    const bool self = SelectedIsLocal();
    // Row numbers are fixed and at most one is served per call. On oneself rows 1, 2, 3 and 6 do
    // nothing, while row 4 still works, as leaving the party is done there.
    for (int k = 0; k < 8; ++k) {
        if (!Clicked(RowRect(k))) continue;
        // Must come before the fixed numbers, as row 6 has two meanings: for a stranger it closes,
        // while for a friend the close row is 7 and row 6 goes on to the deletion.
        if (k == g_UserMenuCloseRow) {
            CloseTopMenu();
        } else if (k == 1) {
            if (!self) TradeRow();
        } else if (k == 2) {
            if (!self) FriendRow();
        } else if (k == 3) {
            if (!self) NoteRow();
        } else if (k == 4) {
            PartyRow();
        } else if (k == 5) {
            GuildRow();
        } else if (k == 6 && !self && SelectedIsFriend()) {
            if (!IsMenuOpen(kMenuFriendDelete)) {
                CloseAllMenus();
                OpenMenu(kMenuFriendDelete);
            }
        }
        return;
    }
}

void DrawUserActionMenu(int slot) {
    // The frame grows with the filled rows: with 7 of them the tint ends at 20 * 7 + 281 = 421,
    // and the bottom piece sits 140 below kUserMenuRowTop.
    int shown = 0;
    for (const std::string& row : g_UserMenuRows)
        if (!row.empty()) ++shown;
    TintBox(337, 246, 462, 20 * shown + 281, 30, 30, 30);
    Sprite& world = WorldSheet();
    world.Draw(337, 244, 49, kFacingRight);
    for (int i = 0; i < shown; ++i) world.Draw(337, kUserMenuRowTop + 20 * i, 50, kFacingRight);
    world.Draw(337, kUserMenuRowTop + 20 * shown, 51, kFacingRight);
    // Compared by text, as this entry has no fixed row; like the heading it is drawn in bold.
    const std::string recommend = Text("_TEXT_FRIEND_RECOMMAND__", "친구추천");
    for (int k = 0; k < kUserMenuRowCount; ++k) {
        const std::string& text = g_UserMenuRows[k];
        if (k == 0 || text == recommend)
            DrawTextCenteredFontF(400, UserMenuRowY(k), g_FontBold16A, 6, "%s", text);
        else
            DrawTextCenteredF(400, UserMenuRowY(k), "%s", text);
        if (k == 0 || text.empty()) continue;
        const Rect r = RowRect(k);
        if (!Over(r)) continue;
        // The fill covers the label drawn above, so the text is drawn once more and the border
        // goes on top.
        FillBox(r.left, r.top, r.right, r.bottom, MakeColor16(0, 114, 255));
        DrawTextCenteredF(400, UserMenuRowY(k), "%s", text);
        DrawBox(r.left, r.top, r.right, r.bottom, 0);
    }
    if (QuietOnTop(slot))
        if (const char* label = PartyRowLabel(DecidePartyEntry())) g_UserMenuRows[4] = label;
}

// ---- 9: the note

void ProcessMessageInputMenu(int slot) {
    if (!QuietOnTop(slot)) return;
    const Answer answer = ReadQuestion();
    if (answer == Answer::Cancel) {
        CloseTopMenu();
        return;
    }
    if (answer != Answer::Ok) return;
    PlaySoundEffect(kInterfaceSound);
    const std::string typed = TypedText();
    // An empty note keeps the menu open and shows a box with a short countdown; QuietOnTop then
    // holds this handler back until the box is gone.
    if (typed.empty()) {
        ClearTextInput();
        Box("_TEXT_MSGBOX_INPUT_MESSAGE__", "메시지를 입력해 주세요");
        g_MessageBox.MessageBoxCountdown = kShortBoxSteps;
        return;
    }
    // Sent from the copy in typed, so clearing the input field afterwards is harmless.
    SendMemo(g_SelectedUser.g_TargetAccountId, typed);
    AddChatMessage(-1, Text("_TEXT_MSG_COMPLETE_MESSAGE_SEND__", "메시지 전송을 완료했습니다"), kChatPersonal,
                   kChatTargetField);
    ClearTextInput();
    CloseTopMenu();
}

void DrawMessageInputMenu(int slot) {
    g_InterfaceSprite.Draw(243, 182, 2, kFacingRight);
    g_InterfaceSprite.Draw(271, 220, 14, kFacingRight);
    // The field and buttons vanish while a message box is open, matching the input handler, which
    // ignores them then.
    if (!QuietOnTop(slot)) return;
    DrawInputField(274, 278, kNoteLimit, kWhite);
    DrawQuestionButtons(slot);
}

// ---- 21, 22: the character cards

int SelectedCardSlot() { return g_InventoryPanel.selection & 0xFF; }

// A zone whose no-game flag is set forbids item use, and with it these questions.
bool CardQuestionRefusedHere(int slot) {
    // Called by the input and the draw handlers alike, so whichever runs first refuses. True means
    // that the menu is already closed and the caller must stop. The test for being on top ensures
    // that CloseTopMenu takes this menu and not one above it.
    const User* local = LocalUser();
    const ZoneBase* base = local ? FindZoneBase(local->zone) : nullptr;
    if (!base || !base->ENABLE_NOGAME || !MenuOnTop(slot)) return false;
    Box("_TEXT_NOUSE__", "사용하실수 없습니다");
    CloseTopMenu();
    return true;
}

void ProcessCardEquipMenu(int slot) {
    if (CardQuestionRefusedHere(slot)) return;
    // AnswerQuestion takes a plain function pointer, so the lambda can capture nothing and reads
    // the chosen card from the inventory panel.
    AnswerQuestion(slot, [] {
        SetClickDelay(kCardEquipClickDelay);
        SendCardEquip(SelectedCardSlot());
    }, CloseOrder::BeforeOk);
}
void DrawCardEquipMenu(int slot) {
    if (CardQuestionRefusedHere(slot)) return;
    DrawQuestionBox();
    QuestionLine(260, Text("_TEXT_NOTICE_10__", "캐릭터카드를 장착하면"));
    QuestionLine(275, Text("_TEXT_NOTICE_11__", "캐릭터를 이용할 수 있습니다."));
    QuestionLine(290, Text("_TEXT_NOTICE_12__", "캐릭터카드를 장착하시겠습니까?"));
    DrawQuestionButtons(slot);
}

// Shared by the input and the draw handler. Closing comes first, which takes the menu off the top,
// where both look before they answer.
void DiscardSelectedCard() {
    CloseTopMenu();
    SendCardDiscard(SelectedCardSlot());
}

void ProcessCardDiscardMenu(int slot) {
    if (CardQuestionRefusedHere(slot)) return;
    if (!MenuOnTop(slot)) return;
    const Answer answer = ReadQuestion();
    if (answer == Answer::Ok) DiscardSelectedCard();
    else if (answer == Answer::Cancel) CloseTopMenu();
}
// The picture answers too: a click or Enter that reaches it discards or cancels.
void DrawCardDiscardMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(275, Text("_TEXT_NOTICE_13__", "카드를 버리시겠습니까?"));
    if (!MenuOnTop(slot)) return;
    // Process draws the button and reports its click in one call, so a press the input handler did
    // not take is still answered here.
    const bool clicked = DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    if (clicked || g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        DiscardSelectedCard();
        return;
    }
    if (DialogCancelButton().Process(kMouseClick, g_ButtonSprite)) CloseTopMenu();
}

// ---- 23: a user asks the local user into its party

void ProcessPartyRequestMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    const Answer answer = ReadQuestion();
    if (answer == Answer::Ok) {
        // The old members go first, even if the inviter turns out to have left.
        g_PartyList.Clear();
        const User* inviter = MessageUserRow(g_PartyInvitation.user);
        // Accepting needs the inviter's serial, which lives in the user row; when the row is gone
        // nothing is sent and the question just closes.
        if (inviter) SendPartyInviteAccept(g_PartyInvitation.partyNumber, inviter->serial);
        CloseTopMenu();
    } else if (answer == Answer::Cancel) {
        // Refusing also resets the local party id to -1, the value for no party.
        if (User* local = LocalUser()) local->partyId = -1;
        if (g_PartyInvitation.user >= 0) SendPartyInviteRefuse(g_PartyInvitation.user);
        CloseTopMenu();
    }
}
void DrawPartyRequestMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(275, FormatText(Text("_TEXT_USER_REQUEST_PARTY__", "%1%님이 파티를 신청했습니다"),
                                 g_PartyInvitation.nickname));
    DrawQuestionButtons(slot);
}

// ---- 24: a user wants to join the local party

void ProcessPartyJoinWishMenu(int slot) {
    // Cancel just closes the question; the asking user is sent no refusal from here.
    AnswerQuestion(slot, [] {
        if (g_PartyInvitation.user >= 0) SendPartyJoinAccept(g_PartyInvitation.user);
    });
}
void DrawPartyJoinWishMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(275, FormatText(Text("_TEXT_USER_WANT_JOIN_PARTY__", "%1%님이 파티에 참여를 원합니다"),
                                 g_PartyInvitation.nickname));
    DrawQuestionButtons(slot);
}

// ---- 26: a guild invitation

void ProcessGuildInviteMenu(int slot) {
    AnswerQuestion(slot, [] {
        const User* local = LocalUser();
        // Guild membership is checked at the time of the answer, as it may have changed while the
        // question was open. Kind 2 accepts the invitation.
        if (local && local->GetGuildId() < 1)
            SendGuildInvite(2, g_GuildInvitation.accountId);
        else
            Box("_TEXT_MSGBOX_JOINED_GUILD_ALREADY3__", "가입되어있는 길드가 있습니다");
    }, CloseOrder::BeforeOk);
}
void DrawGuildInviteMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(275, FormatText(Text("_TEXT_USER_INVITE_IN_GUILD__", "%1%님이 길드에 가입을 권유합니다"),
                                 g_GuildInvitation.nickname));
    DrawQuestionButtons(slot);
}

// ---- 27: into the dungeon (nothing opens it yet)

void ProcessDungeonEntryMenu(int slot) {
    AnswerQuestion(slot, [] {
        g_MissionCleared = 0;
        // Applies when there is no party at all, which is -1. The -2 set below is still negative,
        // so LocalInParty and DecidePartyEntry go on treating the player as having no party.
        if (User* local = LocalUser(); local && local->partyId == -1) {
            // alone, the player goes in as a party of one
            local->partyId = -2;
            g_PartyList.AddUser(local->accountId.c_str(), local->nickname.c_str(), g_localUserIndex);
        }
        // Saved before it is overwritten, because leaving the arena in menu 39 restores this
        // value.
        g_FightEnabledSaved = g_FightEnabled;
        g_FightEnabled = 1;
        if (g_MapInfo) g_MapInfo->ChangeZone(g_DungeonQuestionZone, 0);
    });
}
void DrawDungeonEntryMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(275, Text("_TEXT_DO_YOU_ENTER_DUNGEON__", "던전에 들어가시겠습니까?"));
    DrawQuestionButtons(slot);
}

// ---- 39: leaving an arena back to the village (nothing opens it yet)

void ProcessLeaveArenaMenu(int slot) {
    AnswerQuestion(slot, [] {
        // Zone 0 is the village; the fight setting comes back from what the dungeon question
        // saved.
        if (g_MapInfo) g_MapInfo->ChangeZone(0, 1);
        ClearTextInput();
        g_FightEnabled = g_FightEnabledSaved;
    });
}
void DrawLeaveArenaMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(265, Text("_TEXT_OUT_YES_OR_NO__", "경기장에서 나가시겠습니까"));
    DrawQuestionButtons(slot);
}

// ---- 44: delete a friend

void ProcessFriendDeleteMenu(int slot) {
    AnswerQuestion(slot, [] {
        // Sends the request and leaves g_FriendList as it is, unlike FriendRow, which changes the
        // local list at once.
        SendFriendRemove(g_SelectedUser.g_TargetAccountId);
        ClearTextInput();
    });
}
void DrawFriendDeleteMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(280, Text("_TEXT_DELETE_YES_OR_NO_IN_FREND_LIST__", "친구목록에서 삭제하시겠습니까?"));
    DrawQuestionButtons(slot);
}

// ---- 50: moving to the village (one button)

void ProcessMoveVillageMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // The single button takes the place where the other questions have Cancel, so ReadQuestion,
    // which would move it, cannot be used here.
    DialogOkButton().Init(452, 385, 0, 1, 2, 0, 0);
    bool ok = DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite);
    // Enter is taken even when the button was clicked in the same step; both together still make
    // one move.
    if (g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        ok = true;
    }
    if (!ok) return;
    // online the game server places the player, so it is asked
    ChangeZoneOrGo(0, 8, 1);
    ClearTextInput();
    CloseTopMenu();
}
void DrawMoveVillageMenu(int slot) {
    DrawQuestionBox();
    QuestionLine(280, Text("_TEXT_MOVE_VILLAGE__", "마을로 이동합니다"));
    if (MenuOnTop(slot)) DialogOkButton().Process(kMouseClick, g_ButtonSprite);
}

// ---- 54: the kick vote; silence agrees

void AgreeToKick() { SendPartyMemberCommand(2, g_SelectedUser.g_TargetAccountId); }

void ProcessKickVoteMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    // OK votes for the kick and Cancel closes without a message to the server.
    const Answer answer = AnswerQuestion(slot, [] {
        ClearTextInput();
        AgreeToKick();
    }, CloseOrder::BeforeOk);
    // An answered question is already closed. Going on could vote a second time when OK comes just
    // at the timeout, and would close the menu below.
    if (answer != Answer::None) return;
    // silence agrees
    if (TimedOut()) {
        AgreeToKick();
        CloseTopMenu();
    }
}
void DrawKickVoteMenu(int slot) {
    DrawQuestionBox();
    DrawTextCenteredF(400, 275, "%s%s", g_SelectedUser.g_TargetNickname,
                      Text("_TEXT_ACCEPT_YESNO_KICK_TO_MR__", "님에 대한 강퇴를 찬성하십니까?"));
    DrawQuestionButtons(slot);
}

// ---- 58: the timed notice

void ProcessTimedNoticeMenu(int slot) {
    if (MenuOnTop(slot) && IsMouseClicked(592, 457, 697, 496)) {
        CloseTopMenu();
        return;
    }
    // For whole milliseconds this is the same limit as TimedOut: it closes from exactly
    // kQuestionTimeoutMs on.
    if (timeGetTime() - MenuChangeTime() > kQuestionTimeoutMs - 1) CloseTopMenu();
}

// ---- 63: the nickname change

void ProcessNicknameChangeMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    DialogOkButton().Init(305, 468, 0, 1, 2, 0, 0);
    DialogCancelButton().Init(408, 468, 3, 4, 5, 0, 0);
    if (DialogOkButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        // The menu stays open after OK, whether the name was sent or refused; it is the item check
        // below that closes it.
        AnswerNicknameChange(TypedText());
    } else if (DialogCancelButton().CheckClick(kMouseClick, g_ButtonSprite)) {
        CloseTopMenu();
        return;
    }
    // the item left its slot or another slot was chosen
    const User* local = LocalUser();
    // The position is checked against the inventory's size before it is used. The order of the
    // tests in the condition matters, as each one guards the access after it.
    const int page = g_SelectedItemPage, pos = g_SelectedItemSlot;
    const bool inside = page >= 0 && page < kInventoryPages && pos >= 0 && pos < kInventoryPageSize;
    if (!local || !inside || local->inventory[page][pos].IsEmpty() ||
        local->inventory[page][pos].GetIndex() != g_PendingItemIndex)
        CloseTopMenu();
}
void DrawNicknameChangeMenu(int) {
    g_InterfaceSprite.Draw(148, 93, 49, kFacingRight);
    if (const User* local = LocalUser()) DrawTextFontF(435, 259, 0xFFFF, g_FontBold16C, "%s", local->nickname);
    // Drawn with the same positions and limit whatever is on top; the buttons stand where
    // ProcessNicknameChangeMenu put them.
    DrawInputFieldPlain(306, 400, kNicknameLimit);
    DialogOkButton().Process(kMouseClick, g_ButtonSprite);
    DialogCancelButton().Process(kMouseClick, g_ButtonSprite);
}

// ---- 78: the shout

void ProcessShoutMenu(int slot) {
    if (!QuietOnTop(slot)) return;
    // The strip covers both dialog buttons, from OK at x 364 to the right end of Cancel; a press
    // anywhere outside it gives up the shout.
    if (MouseDown() && !IsMouseOver(364, 385, 533, 411)) {
        CloseTopMenu();
        return;
    }
    const Answer answer = ReadQuestion();
    if (answer == Answer::Cancel) {
        CloseTopMenu();
        return;
    }
    if (answer != Answer::Ok) return;
    PlaySoundEffect(kInterfaceSound);
    const std::string typed = TypedText();
    // As with the note, an empty text asks again and leaves the menu open.
    if (typed.empty()) {
        ClearTextInput();
        Box("_TEXT_MSGBOX_INPUT_MESSAGE__", "메시지를 입력해 주세요");
        g_MessageBox.MessageBoxCountdown = kShortBoxSteps;
        return;
    }
    // A text that fails the filter costs the player the typed line: both outcomes clear the field
    // and close the menu, but the shout goes out on a pass alone. The item page and slot tell the
    // server which item is being used.
    if (PassesFilter(GameData::Instance()->GetChatFilter(), typed))
        SendShoutMessage(static_cast<uint16_t>(g_MessageItemPage), static_cast<uint16_t>(g_MessageItemSlot), typed);
    else
        ShowSystemMessage(Text("_TEXT_NO_CHATTING_STRING__", "부적절한 단어가 포함되어 있습니다."), kShoutRefusedFrames);
    ClearTextInput();
    CloseTopMenu();
}
void DrawShoutMenu(int slot) {
    g_InterfaceSprite.Draw(243, 182, 2, kFacingRight);
    g_InterfaceSprite.Draw(271, 220, 14, kFacingRight);
    if (!QuietOnTop(slot)) return;
    DrawInputFieldWrapped(274, 278, kShoutLimit, kShoutWidth);
    DrawQuestionButtons(slot);
}

// ---- 66: the party list (its draw handler takes the clicks)

constexpr Rect kPrevArrow = {348, 419, 383, 439}, kNextArrow = {417, 419, 452, 439};
constexpr Rect kCreateButton = {253, 477, 462, 503}, kListClose = {465, 477, 546, 503};

void DrawArrow(const Rect& r, bool mirrored) {
    Sprite& sheet = PublicInterfaceSheet();
    const int facing = mirrored ? kFacingLeft : kFacingRight;
    // Frame 0 is the resting arrow, 1 the hover and 2 the held one. The resting frame is skipped
    // while held, so it does not show through.
    if (!(Over(r) && MouseDown())) sheet.Draw(r.left, r.top, 0, facing);
    if (Over(r)) sheet.Draw(r.left, r.top, MouseDown() ? 2 : 1, facing);
}

void DrawHeld(const Rect& r, const Sprite& sheet, int hover, int held) {
    // Nothing is drawn when the pointer is elsewhere, because the window's own picture already
    // shows the resting button.
    if (!Over(r)) return;
    sheet.Draw(r.left, r.top, MouseDown() ? held : hover, kFacingRight);
}

// Its draw handler takes the clicks.
void ProcessPartyListMenu(int) {}

void DrawPartyListMenu(int slot) {
    WorldSheet().Draw(247, 84, 97, kFacingRight);
    if (!MenuOnTop(slot)) return;
    DrawArrow(kPrevArrow, true);
    DrawArrow(kNextArrow, false);
    DrawHeld(kCreateButton, WorldSheet(), 99, 100);
    // The release is taken even if the title menu is already open, so it cannot reach the buttons
    // tested after it.
    if (Released(kCreateButton) && !IsMenuOpen(kMenuPartyTitle)) {
        ClearTextInput();
        OpenMenu(kMenuPartyTitle);
        return;
    }
    DrawHeld(kListClose, g_ButtonSprite, 4, 5);
    if (Released(kListClose)) {
        CloseTopMenu();
        return;
    }
    // A reference, so paging changes the board itself and the page lasts beyond this draw.
    int32_t& page = g_PartyBoard.page;
    if (Released(kPrevArrow) && page > 0) --page;
    // The page is drawn first and its result decides whether Next may be read. On a false result
    // the click is not taken.
    if (g_PartyBoard.DrawPartyPage(278, 175, page) && Released(kNextArrow)) ++page;
    // Drawn again with the page as it now stands; if going from 2 to 3 finds no such page, it
    // returns to 2, and it never goes below 0.
    if (!g_PartyBoard.DrawPartyPage(278, 175, page) && page > 0) --page;
}

// ---- 67: the party window

constexpr Rect kJoinLeave = {319, 419, 400, 445}, kWindowCancel = {407, 419, 488, 445};
constexpr int kMemberTop = 232, kMemberPitch = 24;

bool LocalInParty() {
    const User* local = LocalUser();
    // Both -1 and the lone dungeon player's -2 count as no party.
    return local && local->partyId >= 0;
}

void DrawPartyWindowMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    Sprite& world = WorldSheet();
    world.Draw(247, 141, 101, kFacingRight);
    int y = kMemberTop;
    for (int row = 0; row < kPlaceUserCount; ++row) {
        const User* u = MessageUserRow(row);
        // Rows of other parties are skipped without moving y, so the members stand close together:
        // the third is at 232 + 2 * 24 = 280.
        if (!u || !u->present || u->partyId != g_PartyMenuId) continue;
        const Rect r = {278, y, 523, y + 23};
        if (Over(r)) world.Draw(278, y, 108, kFacingRight);
        if (Released(r) && !IsMenuOpen(kMenuUserAction)) {
            // The selection must be complete before the menu opens, because PrepareUserMenu runs
            // on opening and builds its rows from it. The names are cut to kSelectedNameSize - 1
            // bytes.
            g_SelectedUser.g_TargetUserIndex = static_cast<int16_t>(row);
            g_SelectedUser.g_TargetAccountId = u->accountId.substr(0, kSelectedNameSize - 1);
            g_SelectedUser.g_TargetNickname = u->nickname.substr(0, kSelectedNameSize - 1);
            OpenMenu(kMenuUserAction);
        }
        DrawTextCenteredF(294, y + 6, "%d", static_cast<int>(u->level));
        DrawTextCenteredF(410, y + 6, "%s", u->nickname);
        y += kMemberPitch;
    }
    const bool inParty = LocalInParty();
    // The window's picture carries the join button, so the leave button is painted over it for a
    // party member, with hover and held frames to match.
    if (inParty) world.Draw(kJoinLeave.left, kJoinLeave.top, 105, kFacingRight);
    DrawHeld(kJoinLeave, world, inParty ? 106 : 102, inParty ? 107 : 103);
    DrawHeld(kWindowCancel, g_ButtonSprite, 4, 5);
}

void ProcessPartyWindowMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    if (Clicked(kJoinLeave)) {
        if (!LocalInParty()) {
            // A join request goes to the party's leader, so the shown party's leader is looked up
            // and made the target.
            for (int row = 0; row < kPlaceUserCount; ++row) {
                const User* u = MessageUserRow(row);
                if (u && u->present && u->partyId == g_PartyMenuId && u->partyRole == kLeader) {
                    g_SelectedUser.g_TargetUserIndex = static_cast<int16_t>(row);
                    break;
                }
            }
            g_PartyList.Clear();
            // The target may have no user row, in which case no request is sent.
            if (MessageUserRow(g_SelectedUser.g_TargetUserIndex)) SendPartyJoinRequest(g_SelectedUser.g_TargetUserIndex);
            Box("_TEXT_MSGBOX_REQUEST_PARTY_PARTICIPATION__", "파티참여를 요청했습니다");
            // Two closes, for this window and for the menu beneath it; leaving a party, below,
            // closes the window alone.
            CloseTopMenu();
            CloseTopMenu();
        } else {
            LeaveLocalParty();
            CloseTopMenu();
        }
        return;
    }
    if (Clicked(kWindowCancel)) CloseTopMenu();
}

// ---- 68: the party title

constexpr Rect kTitleOk = {311, 341, 392, 367}, kTitleCancel = {399, 341, 480, 367};

void ProcessPartyTitleMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    if (Clicked(kTitleOk) || g_KeyPressed[VK_RETURN]) {
        g_KeyPressed[VK_RETURN] = 0;
        // The title is read and sent before the menus close, and an empty one is passed on as it
        // is. CloseAllMenus also removes the party list underneath.
        SendPartyCreate(TypedText());
        CloseAllMenus();
        return;
    }
    if (Clicked(kTitleCancel)) CloseTopMenu();
}

void DrawPartyTitleMenu(int slot) {
    if (!MenuOnTop(slot)) return;
    WorldSheet().Draw(247, 220, 104, kFacingRight);
    DrawInputField(300, 282, kTitleLimit, kWhite);
    DrawHeld(kTitleOk, g_ButtonSprite, 1, 2);
    DrawHeld(kTitleCancel, g_ButtonSprite, 4, 5);
}

}  // namespace

void PrepareUserMenu() {
    // Emptied first, so a friend's row 7 does not linger when a stranger is picked next; the draw
    // handler counts the rows that are filled.
    for (std::string& row : g_UserMenuRows) row.clear();
    g_UserMenuRows[0] = g_SelectedUser.g_TargetAccountId;
    g_UserMenuRows[1] = Text("_TEXT_ITEM_TRADE__", "아이템거래");
    g_UserMenuRows[2] = Text("_TEXT_ADD_FRIEND__", "친구추가");
    g_UserMenuRows[3] = Text("_TEXT_SEND_PAPER__", "쪽지보내기");
    // A first wording; DrawUserActionMenu replaces it with the label that fits the party state.
    g_UserMenuRows[4] = Text("_TEXT_INVITE_PARTY__", "파티초대");
    g_UserMenuRows[5] = Text("_TEXT_INVITE_GUILD__", "길드초대");
    g_UserMenuCloseRow = 6;
    // The friend row pushes Close down by one: a stranger has Close in row 6, a friend has
    // deletion in 6 and Close in 7.
    if (g_FriendList.ContainsName(g_SelectedUser.g_TargetAccountId.c_str())) {
        g_UserMenuRows[6] = Text("_TEXT_DELETE_FRIEND__", "친구삭제");
        g_UserMenuCloseRow = 7;
    }
    g_UserMenuRows[g_UserMenuCloseRow] = Text("_TEXT_CLOSE__", "닫 기");
}

QuestionAnswer AnswerQuestion(int slot, void (*ok)(), CloseOrder order) {
    if (!MenuOnTop(slot)) return QuestionAnswer::None;
    const QuestionAnswer answer = ReadQuestion();
    if (answer == QuestionAnswer::Ok) {
        // BeforeOk suits an ok that may open something itself. With AfterOk the close takes
        // whatever is on top once ok returns, so such an ok must neither open nor close menus.
        if (order == CloseOrder::BeforeOk) CloseTopMenu();
        ok();
        if (order == CloseOrder::AfterOk) CloseTopMenu();
    } else if (answer == QuestionAnswer::Cancel) {
        CloseTopMenu();
    }
    // Handed back so that a caller such as the kick vote can tell an answer from silence.
    return answer;
}

PartyEntry DecidePartyEntry() {
    // The tests run from the most specific to the least. Selecting oneself gives Leave whatever
    // the party state; without a party the choice is to join a leader or invite anyone else; in a
    // party the leader alone gets an entry.
    if (SelectedIsLocal()) return PartyEntry::Leave;
    const User* local = LocalUser();
    if (!local) return PartyEntry::None;
    if (local->partyId < 0) return SelectedLeadsParty() ? PartyEntry::JoinRequest : PartyEntry::Invite;
    if (local->partyRole != kLeader) return PartyEntry::None;
    // A target outside the first six members is invited, and one inside is up for a kick, which
    // the zone may block. A leader with such a target in a zone of mission type 1 gets
    // KickBlocked.
    if (!g_PartyList.IsAmongFirstSix(g_SelectedUser.g_TargetUserIndex)) return PartyEntry::Invite;
    const ZoneBase* base = FindZoneBase(local->zone);
    if (!base) return PartyEntry::NoZoneRecord;
    return base->MISSION_TYPE == kBlockedMissionType ? PartyEntry::KickBlocked : PartyEntry::Kick;
}

void LeaveLocalParty() {
    User* local = LocalUser();
    // The local state is reset without waiting for the server, so the menus show the player as
    // partyless at once. The request goes out even when there is no local user row.
    if (local) local->partyId = -1;
    AddChatMessage(-1, Text("_TEXT_MSG_LEAVE_PARTY__", "파티에서 탈퇴했습니다"), kChatPersonal, kChatTargetField);
    if (local) local->partyRole = 0;
    g_PartyList.Clear();
    SendPartyLeave(1, 1);
}

NicknameAnswer AnswerNicknameChange(const std::string& typed) {
    if (typed.empty()) {
        Box("_TEXT_MSGBOX_INPUT_FOR_CHANGE_NICNAME__", "변경할 닉네임을 입력해 주세요");
        return NicknameAnswer::AskForName;
    }
    // Negative positions mean that no item is chosen; nothing is sent and no box appears.
    if (g_SelectedItemPage < 0 || g_SelectedItemSlot < 0) return NicknameAnswer::Silent;
    const WordFilter* names = GameData::Instance()->GetNameFilter();
    // Without a filter the name is accepted as typed.
    if (names && !names->IsAllowed(typed)) {
        Box("_TEXT_MSGBOX_NO_CREATE_NICK_NAME__", "생성할수 없는 닉네임입니다");
        g_MessageBox.MessageBoxCountdown = kNicknameBoxSteps;
        // The player cannot dismiss this box; it has a countdown of 30 instead.
        g_MessageBox.closable = false;
        return NicknameAnswer::Refused;
    }
    SendNicknameChange(g_SelectedItemPage, g_SelectedItemSlot, typed);
    return NicknameAnswer::Sent;
}

std::string SocialProbeText() {
    const User* local = LocalUser();
    if (!local) return {};
    std::string members;
    // Member keys are joined by commas, so keys 3 and 7 give "3,7" and an empty party gives
    // nothing after the equals sign.
    for (const UserListEntry& e : g_PartyList.Entries()) members += (members.empty() ? "" : ",") + std::to_string(e.key);
    // the last line that says something: a mission zone adds an empty one
    // every 400 steps, which would hide a word that has just come
    const ChatLog& log = GetChatLog(ChatLogId::kField);
    std::string last;
    for (int i = log.LineCount() - 1; i >= 0 && last.empty(); --i) last = log.Line(i).text;
    // Blanks become underscores, so the line stays one word in a text whose fields are parted by
    // blanks.
    for (char& c : last)
        if (c == ' ') c = '_';
    return " party=" + std::to_string(local->partyId) + "," + std::to_string(local->partyRole) +
           " members=" + members + " lastline=" + last;
}

void HandlePartyKey() {
    // The press is taken before the interface is checked, so one made while a menu is open is
    // dropped and does not open the list later.
    if (!g_pGame || !TakeKeyPress(g_pGame->keys[kKeyP])) return;
    if (g_pGame->IsUiIdle()) OpenMenu(kMenuPartyList);
}

void RegisterSocialMenus() {
    RegisterScreenKey(kStateZone, &HandlePartyKey);
    // The user action menu uses a full entry because it needs the opened hook, which fills the
    // rows each time before they are shown.
    MenuEntry userAction;
    userAction.input = &ProcessUserActionMenu;
    userAction.draw = &DrawUserActionMenu;
    userAction.opened = &PrepareUserMenu;
    RegisterMenu(kMenuUserAction, userAction);
    RegisterMenu(kMenuNoteInput, &ProcessMessageInputMenu, &DrawMessageInputMenu);
    RegisterMenu(kMenuEquipCharacterCard, &ProcessCardEquipMenu, &DrawCardEquipMenu);
    RegisterMenu(kMenuDiscardCard, &ProcessCardDiscardMenu, &DrawCardDiscardMenu);
    RegisterMenu(kMenuPartyInvitation, &ProcessPartyRequestMenu, &DrawPartyRequestMenu);
    RegisterMenu(kMenuPartyJoinWish, &ProcessPartyJoinWishMenu, &DrawPartyJoinWishMenu);
    RegisterMenu(kMenuGuildInvitation, &ProcessGuildInviteMenu, &DrawGuildInviteMenu);
    RegisterMenu(kMenuDungeonEntry, &ProcessDungeonEntryMenu, &DrawDungeonEntryMenu);
    RegisterMenu(kMenuArenaExit, &ProcessLeaveArenaMenu, &DrawLeaveArenaMenu);
    RegisterMenu(kMenuFriendDelete, &ProcessFriendDeleteMenu, &DrawFriendDeleteMenu);
    RegisterMenu(kMenuMoveVillage, &ProcessMoveVillageMenu, &DrawMoveVillageMenu);
    RegisterMenu(kMenuKickVote, &ProcessKickVoteMenu, &DrawKickVoteMenu);
    // No draw handler is given here; the input handler alone serves the close box and the timeout.
    RegisterMenu(kMenuTimedNotice, &ProcessTimedNoticeMenu, nullptr);
    RegisterMenu(kMenuNicknameInput, &ProcessNicknameChangeMenu, &DrawNicknameChangeMenu);
    RegisterMenu(kMenuShout, &ProcessShoutMenu, &DrawShoutMenu);
    // Both handlers are registered although the input one is empty, as the clicks are taken while
    // drawing.
    RegisterMenu(kMenuPartyList, &ProcessPartyListMenu, &DrawPartyListMenu);
    RegisterMenu(kMenuPartyWindow, &ProcessPartyWindowMenu, &DrawPartyWindowMenu);
    RegisterMenu(kMenuPartyTitle, &ProcessPartyTitleMenu, &DrawPartyTitleMenu);
}

