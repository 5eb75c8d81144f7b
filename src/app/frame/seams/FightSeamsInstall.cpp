/*
 * Connects the fighting code to the effects, hud, chat, zone, tutorial and room functions that
 * answer it. Some seams take an existing function as it is; the rest are lambdas that adapt
 * arguments or turn a stored value into the type the seam wants. State such as the room entry, the
 * fighters and the event flags is looked up on every call, so the answers follow it as it changes.
 */
#include "app/frame/seams/FightSeamsInstall.h"

#include "app/items/ItemUse.h"
#include "app/arena/KnockOutReports.h"
#include "app/zone/Tutorial.h"
#include "app/zone/ZoneOverlays.h"
#include "app/zone/ZoneState.h"
#include "effects/AfterEffectList.h"
#include "effects/Dust.h"
#include "effects/ParticleSystem.h"
#include "fight/FightSeams.h"
#include "fight/UserUpdate.h"
#include "hud/HudSeams.h"
#include "hud/HudSprites.h"
#include "messages/ChatMessage.h"
#include "online/social/EventMessages.h"
#include "player/User.h"
#include "world/Room.h"

void InstallFightSeams() {
    FightSeams& s = g_FightSeams;
    // effects
    s.AfterEffectTemplate.Install([](int index) -> const Ani* {
        // An index below 0 or from kAfterEffectTemplateCount upwards gives nullptr instead of
        // reaching Template, so a caller has to test the result before using it.
        if (index < 0 || index >= kAfterEffectTemplateCount) return nullptr;
        return &AfterEffectList::Instance().Template(index);
    });
    // The seam has no parameter for the fifth argument of Add; every effect placed through it
    // passes false there.
    s.PlaceAfterEffect.Install([](int x, int y, int index, bool looping, int ms, int owner) {
        AfterEffectList::Instance().Add(x, y, index, looping, false, ms, owner);
    });
    s.EmitParticle.Install([](int x, int y, int kind, int facing, int lifetimeMs) {
        ParticleSystem::Instance().Emit(x, y, kind, facing, lifetimeMs);
    });
    s.SpawnDustPuff.Install([](DustEffect& dust, int x, int y, int facing) { dust.Spawn(x, y, facing); });
    // hud
    s.ThrownObjectFrameSize.Install([](int frame, int& width, int& height) {
        width = Hud().throws.GetWidth(frame);
        height = Hud().throws.GetHeight(frame);
    });
    // chat
    s.ShowFighterChatLine.Install(
        [](std::string_view text) { AddChatMessage(-1, text, kChatNotice, kChatTargetCurrent); });
    s.AddFieldChatLine.Install(
        [](std::string_view text) { AddChatMessage(-1, text, kChatPersonal, kChatTargetField); });
    // Unlike the two chat seams above, this one leaves the chat type to the caller and fixes just
    // the target.
    s.AddScreenChatLine.Install(
        [](std::string_view text, int chatType) { AddChatMessage(-1, text, chatType, kChatTargetCurrent); });
    // knock-outs and the zone screen
    s.ReportLocalDeath.Install(&ReportLocalDeath);
    s.ReportRoomDeath.Install(&ReportRoomDeath);
    s.ZoneEventActive.Install([] { return g_ZoneEventActive != 0; });
    s.SeasonEffectOn.Install([] { return g_EventState.g_EventEffectFlags[0] != 0; });
    s.FallingParticlePhase.Install([] { return static_cast<int>(g_Zone.weatherPhase); });
    s.ScheduleGetUp.Install(&ScheduleGetUp);
    s.SendGetUp.Install(&SendGetUp);
    s.HandleQuickSlotKeys.Install(&::HandleQuickSlotKeys);
    // the tutorial
    s.TutorialStep.Install(&Tutorial::GetStep);
    s.TutorialPoseLocked.Install(&Tutorial::IsAutoRunning);
    // the battle room
    s.RoomAllowsHitOnLocalPlayer.Install([] {
        const RoomListEntry& e = CurrentRoomEntry();
        // The rule gets the room's category and extra value, the player's own slot and both active
        // fighters, all fetched at this moment; a copy kept from an earlier call could judge a hit
        // by a fighter who has since been replaced.
        return RoomRuleAllowsHit(e.category, e.extra, g_OwnSlot, g_Room.GetActiveFighter(0), g_Room.GetActiveFighter(1));
    });
    // Compares the owner's team with the local player's. For the local player's own row both sides
    // are the same, so the answer is false.
    s.RoomTeamsDiffer.Install(
        [](int ownerRow) { return g_Room.GetPlayerTeam(ownerRow) != g_Room.GetPlayerTeam(g_localUserIndex); });
}
