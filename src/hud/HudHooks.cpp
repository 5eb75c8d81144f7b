/*
 * Defines the hook objects through which drawing and status bar code reaches other subsystems,
 * each registered under a string equal to its variable's name. Two also carry a fallback answer,
 * while the others are given only their name.
 */
#include "hud/HudHooks.h"

namespace hooks {
Hook<void(int, int)> UseQuickSlotItem("UseQuickSlotItem");
Hook<bool()> RoomAllowsItems("RoomAllowsItems", [] { return true; });
// The fallback is negative so that it stands apart from a record whose HP is 0.
Hook<int(int)> MonsterChangeRecordHp("MonsterChangeRecordHp", [](int) { return -1; });
Hook<void(int, const Sprite*)> DrawUserAfterimages("DrawUserAfterimages");
Hook<void(DustEffect&)> DrawDustEffect("DrawDustEffect");
Hook<void()> DrawParticles("DrawParticles");
Hook<void(int, int, int)> DrawUserPet("DrawUserPet");
Hook<void(int, int, int)> DrawUserFishing("DrawUserFishing");
Hook<void(int, int, int)> DrawMonsterChange("DrawMonsterChange");
Hook<void(int, int, int)> DrawMobileRamEffect("DrawMobileRamEffect");
Hook<void(int, int, int)> DrawGuildWarTeamMark("DrawGuildWarTeamMark");
Hook<void(int, int, int)> DrawGuildMark("DrawGuildMark");
Hook<const Sprite*(int)> MobileSheet("MobileSheet");
Hook<void(int)> DrawMinimapNpcs("DrawMinimapNpcs");
Hook<void()> SetZoneNoGame("SetZoneNoGame");
Hook<void(int)> SendInviteUser("SendInviteUser");
}  // namespace hooks
