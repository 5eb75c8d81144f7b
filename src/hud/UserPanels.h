// The users of a place on screen: the other users with their hover outline
// and the click that opens the user action menu (8), the local user with its
// marker, the minimap dots, and the paged panels of ten rows over the lists of
// world/UserList.h. Every paged panel returns false when the page lies past
// the end of its list (the caller steps back one page), true otherwise.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/UserList.h"

inline constexpr int kOfflineFriendMenu = 44;

// The user chosen in the lobby (preview) and in the invite lists; -1 none.
extern int16_t g_SelectedUserIndex;
// What the lobby previews: 0 the selected user, 1 the local user, 2 message 71's record.
extern uint8_t g_LobbyPreviewMode;
// The place-panel pages of the room lobby and of the zone's user menu.
extern int32_t g_LobbyPlacePage, g_ZoneMenuPlacePage;
// Message 71's record of another user, which lobby preview mode 2 draws.
struct UserInfoCard {
    std::string accountId, nickname;
    uint32_t wins = 0, losses = 0;
    uint8_t level = 0;
};
extern UserInfoCard g_OtherUserCard;

void DrawLocalUser();

// Where the mini-map's labels go. A label stands centred over its point, as
// the village's dots place it, unless that carries it across the window's
// edge (it then moves in) or onto a label placed before it (it then moves to
// the nearest free line just over or under one placed before).
class MinimapLabels {
public:
    struct Spot {
        int left, top, right, bottom;  // inside the window, bounds excluded
    };
    // the window's inside, bounds excluded as for the dots
    static constexpr int kLeft = 594, kTop = 6, kRight = 792, kBottom = 157;
    static constexpr int kHeight = 14;  // a line of the outlined font

    // A box no label may cover (something drawn over the window after the labels).
    void KeepClear(const Spot& box) { placed_.push_back(box); }
    // A 4 x 4 dot at (x, y): no label but its own covers it.
    void KeepDotClear(int x, int y) { dots_.push_back(Spot{x, y, x + 4, y + 4}); }
    // The place of the text's label, centred on cx with its top at y as asked;
    // the dot at (ownX, ownY), when given, is the label's own and may touch it.
    Spot Place(int cx, int y, std::string_view text, int ownX = -1, int ownY = -1);
    const std::vector<Spot>& Placed() const { return placed_; }

private:
    bool Free(const Spot& s, int ownX, int ownY) const;
    std::vector<Spot> placed_, dots_;
};

// The operations over one list (the list's own drawing).
namespace UserPanels {
void DrawUserHighlights(const UserList& list);
// Labels keep clear of `covered` (the zone's name tab over the window), when given.
void DrawMinimapDots(const UserList& list, int zone, const MinimapLabels::Spot* covered = nullptr);

bool DrawPage(const UserList& list, int x, int y, int page);
bool DrawFriendPage(const UserList& list, int x, int y, int page);
bool DrawNamePage(const UserList& list, int x, int y, int page);
bool DrawSelectPage(const UserList& list, int x, int y, int page);
bool DrawOnlineSelectPage(const UserList& list, int x, int y, int page);
bool DrawInvitePage(const UserList& list, int x, int y, int page);
bool DrawFriendInvitePage(const UserList& list, int x, int y, int page);

// Stores the name as the search text and moves both place-panel pages to the
// page of the first entry whose user has that account id or nickname.
bool FindPageOfName(const UserList& list, const char* name);
}  // namespace UserPanels

// The selected user's line on the room lobby.
void DrawLobbyUserLine(int x, int y);
