// A battle room with the given players in their seats (and extra members),
// every other seat empty; the room state is fresh again when it goes.
#pragma once
#include <initializer_list>
#include <utility>

#include "world/Room.h"
#include "support/WorldResets.h"

struct SeatedRoom {
    // {seat, user index} pairs; extras fill the three extra members in order.
    explicit SeatedRoom(std::initializer_list<std::pair<int, int>> seats, std::initializer_list<int> extras = {}) {
        ResetRoomState();
        g_Room.ResetSlots();
        for (const auto& [seat, user] : seats) g_Room.players[seat] = static_cast<int16_t>(user);
        int i = 0;
        for (int user : extras)
            if (i < 3) g_Room.extraMembers[i++] = static_cast<int16_t>(user);
    }
    ~SeatedRoom() { ResetRoomState(); }
    SeatedRoom(const SeatedRoom&) = delete;
    SeatedRoom& operator=(const SeatedRoom&) = delete;
};
