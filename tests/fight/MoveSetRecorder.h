// A move-set engine that records what the moves ask of the game instead of
// doing it, each call stamped with the step it came on.
#pragma once
#include <cstdint>
#include <vector>

#include "fight/moves/MoveSetFrame.h"

// Takes the engine's place while moves run in a test: constructing one hands it to UseEngine, and
// destroying it hands over null, so two must not be alive at once or the first to go would unhook
// the other. Calls are appended in order to plain lists. Spawns and sounds also carry the current
// step, which whoever owns the recorder has to advance.
struct MoveSetRecorder : moves::MoveSetEngine {
    struct Spawn {
        int step, owner, kind, x, y, facing, power, animation;
        bool operator==(const Spawn&) const = default;
    };
    struct Sound {
        int step, effect;
        bool operator==(const Sound&) const = default;
    };
    int step = 0;
    std::vector<Spawn> spawns;
    std::vector<Sound> sounds;
    std::vector<moves::MoveSoundFn> moveSounds;
    std::vector<int> flashes;  // rows
    std::vector<uint16_t> afterimages;

    MoveSetRecorder() { moves::UseEngine(this); }
    ~MoveSetRecorder() override { moves::UseEngine(nullptr); }
    // UseEngine holds the address of this very object, so a copy would not be the engine, yet its
    // destructor would still unhook the real one.
    MoveSetRecorder(const MoveSetRecorder&) = delete;
    MoveSetRecorder& operator=(const MoveSetRecorder&) = delete;

    void SpawnProjectile(int owner, int kind, int x, int y, int facing, int power, int animation) override {
        spawns.push_back({step, owner, kind, x, y, facing, power, animation});
    }
    void PlaySound(int effect) override { sounds.push_back({step, effect}); }
    void PlayMoveSound(int, moves::MoveSoundFn sound) override { moveSounds.push_back(sound); }
    void SpecialMoveFlash(User& u) override { flashes.push_back(u.Row()); }
    void LeaveAfterimage(User&, uint16_t colour, int) override { afterimages.push_back(colour); }
};
