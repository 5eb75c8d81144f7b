// Collision sets: per animation and frame slot, the boxes the fighting code
// tests.
#pragma once
#include <cstdint>
#include <vector>

struct CollisionBox {
    int32_t slot = 0;  // frame slot 0..S-1 of its record
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t kind = 0;  // always above 0
};

class CollisionSet {
public:
    CollisionSet() = default;
    ~CollisionSet() { Clear(); }
    CollisionSet(const CollisionSet&) = delete;
    CollisionSet& operator=(const CollisionSet&) = delete;

    // A missing file shows the loading-error box, a foreign one its own box;
    // both ask the game to end.
    void Load(const char* path, const char* memberName, int slotsPerAnimation, const char* folder,
              const char* archiveName);
    bool LoadFromMemory(const char* path, const char* memberName, int slotsPerAnimation,
                        const std::vector<uint8_t>& bytes);

    const CollisionBox* FindBox(int animation, int slot) const;
    int GetKind(int animation, int slot) const;
    int GetLeft(int animation, int slot) const;
    int GetTop(int animation, int slot) const;
    int GetRight(int animation, int slot) const;
    int GetBottom(int animation, int slot) const;

    int AnimationCount() const { return int(boxes_.size()); }
    // Puts a box in memory (replacing the one of the same slot): the tests'
    // and benchmarks' way to build a set by hand, without a file.
    void SetBox(int animation, const CollisionBox& box);
    void Assign(const CollisionSet& other);
    void Clear();

private:
    std::vector<std::vector<CollisionBox>> boxes_;
};
