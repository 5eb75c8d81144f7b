// Short-lived objects that fly by their own speed and acceleration and end
// after a lifetime (enemy missiles, sparks, effects, rising numbers), and the
// owning list that steps and deletes them.
#pragma once
#include <cstdint>
#include <list>
#include <memory>

class MovingObject {
public:
    MovingObject() = default;
    virtual ~MovingObject() = default;
    MovingObject(const MovingObject&) = delete;
    MovingObject& operator=(const MovingObject&) = delete;

    // Motion and lifetime to 0, start time now; the launch values stay.
    virtual int Reset();
    // Called by the list just before it deletes the object.
    virtual int Hook2() { return 0; }
    // The step; the base only integrates.
    virtual int Update() { return Integrate(); }
    // What the object does to the enemy in that slot; the base nothing.
    virtual int HitEnemy(int /*slot*/) { return 0; }
    virtual int Draw() { return 0; }
    virtual int DrawPass1() { return 0; }
    virtual int DrawPass2() { return 0; }
    virtual int DrawPass3() { return 0; }
    virtual int DrawPass4() { return 0; }
    virtual int DrawPass5() { return 0; }
    // Lifetime 0 never ends; otherwise alive while now - start <= lifetime.
    virtual bool IsAlive() const;
    virtual int GetKind() const { return -1; }
    virtual void Finish() {}
    virtual void ApplyHpChange(int /*serial*/, int /*kind*/, int /*user*/, int /*delta*/, int /*hp*/) {}
    virtual int GetTargetUser() const { return -1; }

    // Moves by the speeds of the previous step, then accelerates; gravity
    // feeds ay, capped at 0.9.
    int Integrate();
    // Speeds, accelerations and gravity to 0.
    void Stop();
    // Touching ground: the launch speed weakens by 0.1 (never past 0) and the
    // launch values come back.
    void Rebound();

    void SetPosition(float px, float py) {
        x = px;
        y = py;
    }
    void SetY(float v) { y = v; }
    void SetVx(float v) { vx = v; }
    void SetVy(float v) { vy = v; }
    void SetAx(float v) { ax = v; }
    void SetAy(float v) { ay = v; }
    float GetVx() const { return vx; }
    float GetVy() const { return vy; }
    void SetLifetime(uint32_t ms) { lifetime = ms; }
    uint32_t GetLifetime() const { return lifetime; }
    // Truncated toward zero.
    int GetX() const { return static_cast<int>(x); }
    int GetY() const { return static_cast<int>(y); }

    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float ax = 0, ay = 0;
    float gravity = 0;
    float launchVy = 0, launchAy = 0, launchGravity = 0;
    uint32_t startTime = 0;
    uint32_t lifetime = 0;
};

inline constexpr float kMaxFallAcceleration = 0.9f;

// Owns its objects: every removal deletes, and so does destroying the list.
class ObjectList {
public:
    ObjectList() = default;
    virtual ~ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    virtual int Load() { return 0; }
    virtual int Clear();
    // Steps every object in list order and removes those no longer alive;
    // objects added during the walk are stepped in the same walk.
    virtual int UpdateAll();
    // Every object's HitEnemy on that enemy slot, in list order; nothing in
    // the game calls it, so missiles never hurt enemies in play.
    virtual int HitTestAll(int slot);

    void Add(std::unique_ptr<MovingObject> object);
    // Takes the object out, runs its Hook2 and deletes it.
    void Remove(MovingObject* object);

    size_t Count() const { return objects_.size(); }
    const std::list<std::unique_ptr<MovingObject>>& Objects() const { return objects_; }

protected:
    using Iterator = std::list<std::unique_ptr<MovingObject>>::iterator;
    // Takes the entry out, runs Hook2, deletes; the entry after it.
    Iterator EraseAt(Iterator it);

    std::list<std::unique_ptr<MovingObject>> objects_;
};
