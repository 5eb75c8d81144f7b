// The coupon inputs, popup menus 79 (game coupon), 93 (teen cash coupon), 94
// (DMB coupon) and 95 (card coupon, a number): the player types the number
// and OK sends it to the game server, which answers with the gift or a
// refusal (event message 69).
#pragma once

inline constexpr int kGameCouponMenu = 79, kTeenCouponMenu = 93, kDmbCouponMenu = 94, kCardCouponMenu = 95;

// The NPC's opener: all menus closed, the typed text cleared, the menu opened.
void OpenCouponMenu(int menu);

void ProcessGameCouponMenu(int slot);
void ProcessTeenCouponMenu(int slot);
void ProcessDmbCouponMenu(int slot);
void ProcessCardCouponMenu(int slot);
void DrawGameCouponMenu(int slot);
void DrawTeenCouponMenu(int slot);
void DrawDmbCouponMenu(int slot);
void DrawCardCouponMenu(int slot);

void RegisterCouponMenus();
