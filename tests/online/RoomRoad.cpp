#include "RoomRoad.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ZoneId.h"
#include "servers/Dungeon.h"

namespace two_clients {
namespace {

constexpr uint8_t kZoneMove = 3;  // type 109's fade into a zone
constexpr uint8_t kReadyRequest = 5, kStartRequest = 6;

}  // namespace

std::string ProbeFor(int ms, int every) { return Repeat("wait " + std::to_string(every) + "\nprobe\n", ms / every); }

void TakeTheRoomRoad(Setup& setup, Loopback& net, const wire::RoomFlow& flow, int gridX, int gridY,
                     const std::string& hostPlay, const std::string& guestPlay) {
    setup.dressUser = [](int index, wire::VillageUser& u) {
        u.record.level = kRoomLevel;
        u.record.character = static_cast<uint8_t>(index == 0 ? kHostFighter : kGuestFighter);
    };
    // every seat as seat:row:team:fighter, then ready:loaded
    const std::string seated =
        "0:0:A:" + std::to_string(kHostFighter) + ":0:0,10:1:B:" + std::to_string(kGuestFighter);
    // B's ready waits until A has shown B seated and not ready, A's start
    // until B has shown itself ready in the waiting room: each client shows
    // every change, however fast the next one follows
    const auto holdUntilShown = [&net](std::vector<wire::GameStep>& steps, uint8_t type, int client,
                                       const std::string& seats) {
        for (wire::GameStep& step : steps)
            if (step.type == type)
                step.answer = [&net, client, seats, answer = step.answer](const wire::Bytes& request) {
                    net.WaitForProbes(
                        client,
                        [&](const std::vector<std::string>& probes) {
                            return std::any_of(probes.begin(), probes.end(), [&](const std::string& p) {
                                return ProbeValue(p, "state") == "8" && ProbeValue(p, "seats") == seats;
                            });
                        },
                        "seats=" + seats);
                    return answer(request);
                };
    };
    holdUntilShown(setup.afterEntry[1], kReadyRequest, 0, seated + ":0:0");
    holdUntilShown(setup.afterEntry[0], kStartRequest, 1, seated + ":1:0");
    setup.onceInside = [&net, &flow] {
        if (!net.WaitForProbeCount(0, 1)) return;
        net.game->PushTo(1, {wire::DungeonMove(kZoneMove, kRoomLobbyZone, 0)});
        if (!net.game->WaitFor([&] { return !flow.Log().empty(); }, kEventTimeoutMs))
            ADD_FAILURE() << "the room was never created";
        // B is moved once it has shown the village, which its road awaits
        if (!net.WaitForProbeCount(1, 1)) return;
        net.game->PushTo(2, {wire::DungeonMove(kZoneMove, kRoomLobbyZone, 0)});
    };
    const std::string click = std::to_string(gridX) + " " + std::to_string(gridY);
    const std::string pick = "move " + click + "\nwait 100\nclick " + click + "\nwait 200\n";
    const std::string probe = "probe\n";
    // the lobby fades in; the creation menu opens with a title of its own
    const std::string lobby = probe + Until("state", "20") + "wait 500\n" + probe;
    const std::string match = Until("state", "11") + probe + Until("state", "9") + probe;
    setup.afterRoad[0] = lobby + "key 113\nwait 600\nprobe\n" + pick + "key 13\n" + Until("state", "8") + probe +
                         Until("seats", seated + ":0:0") + probe + Until("seats", seated + ":1:0") + probe +
                         "key 116\n" + match + hostPlay;
    setup.afterRoad[1] = lobby + "key 114\n" + Until("state", "8") + probe + "key 116\n" +
                         Until("seats", seated + ":1:0") + probe + match + guestPlay;
}

}  // namespace two_clients
