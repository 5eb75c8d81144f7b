// Moving platforms: boards that travel back and forth between two bounds on
// one axis and carry the fighters standing on them. Every client moves them;
// the zone host decides the turns and tells the zone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/Sprite.h"

inline constexpr uint16_t kPeerFieldObject = 56;
inline constexpr uint8_t kFieldObjectPlatform = 1;
// A fighter lands within this many pixels of a platform's walkable top.
inline constexpr int kPlatformReach = 15;

enum PlatformAxis : uint8_t { kPlatformHorizontal = 0, kPlatformVertical = 1 };
enum PlatformState : uint8_t { kPlatformRight = 1, kPlatformLeft = 2, kPlatformUp = 3, kPlatformDown = 4 };


struct MovingPlatform {
    int32_t id = 0;
    float x = 0, y = 0;
    float speedX = 0, speedY = 0;
    int32_t minX = 0, maxX = 0;
    int32_t minY = 0, maxY = 0;
    uint8_t state = kPlatformRight;
    uint8_t axis = kPlatformHorizontal;
    int32_t frame = 0;
    int16_t topOffset = 55;

    int Top() const { return static_cast<int>(y) + topOffset; }
};

class MovingPlatformList {
public:
    // False (nothing added) for an axis other than 0 and 1.
    bool Add(int id, int x, int y, int axis, int low, int high, int frame, float speedX, float speedY);
    // Appends the platforms of the map, ids from 0; keeps what is there.
    void LoadForMap(int mapId);
    void Clear();
    // Once a step on every client.
    void Move();
    // The zone host: turns at the bounds, told to the zone.
    void UpdateTurns();
    void SendState(int id, int x, int y, int state) const;
    // The first platform with the id; an unknown id or a state outside 1..4
    // changes nothing.
    void ApplyState(int id, int x, int y, int state);
    // The same under the name the peer message uses.
    void ApplySync(int id, int x, int y, int state) { ApplyState(id, x, y, state); }
    void Draw() const;
    // 1 with the first platform under the point (its x, the point's offset
    // from it, the walkable top); -1 when none.
    int FindPlatformAt(int x, int y, int& platformX, int& offset, int& top) const;

    size_t Count() const { return platforms_.size(); }
    const MovingPlatform& At(size_t i) const { return *platforms_[i]; }
    MovingPlatform& At(size_t i) { return *platforms_[i]; }

    // The sheet whose frame sizes bound the motion; a test may lend its own.
    void LoadSheet();
    void LendSheet(const Sprite* sheet) { lent_ = sheet; }
    const Sprite& Sheet() const { return lent_ ? *lent_ : sheet_; }

private:
    int Width(const MovingPlatform& p) const;
    int Height(const MovingPlatform& p) const;

    std::vector<std::unique_ptr<MovingPlatform>> platforms_;
    Sprite sheet_;
    const Sprite* lent_ = nullptr;
};

MovingPlatformList& GetMovingPlatforms();

// Main thread: the host's state of one platform of the entered map (peer
// message 56 kind 1), at once.
void ApplyPlatformSync(int id, int x, int y, int state);
// No platform and no map to fill (the tests' reset point).
void ResetMovingPlatforms();
// A zone change: no platforms until the next step loads those of the new map.
void ClearMovingPlatformsForNewMap();

// The zone screen's step and draw of the entered map's platforms. A zone entry empties the list; the entered map's platforms
// come with the first use after it.
void StepMovingPlatforms();
void DrawMovingPlatforms();
// MovingPlatformList::FindPlatformAt on the entered map's list.
int FindEnteredPlatformAt(int x, int y, int& platformX, int& offset, int& top);
// The enemy loop's turn of the entered map's platforms on the zone host.
void UpdateMovingPlatformTurns();

// Loads the platforms' sprite sheet.
void InstallMovingPlatforms();
