/*
 * Steps short-lived objects by their speeds and keeps them in a linked list that owns them.
 * UpdateAll runs each object's Update, then asks IsAlive; removals go through EraseAt, so Hook2
 * runs while the object still exists. Destroying the list frees the objects without Hook2.
 */
#include "enemies/MovingObjects.h"

#include <iterator>

#include "platform/Clock.h"

int MovingObject::Reset() {
    x = y = vx = vy = ax = ay = gravity = 0;
    lifetime = 0;
    startTime = timeGetTime();
    return 0;
}

// The unsigned difference survives a wrap of the millisecond clock: start 0xFFFFFFF0 and now 0x10
// give 32 ms.
bool MovingObject::IsAlive() const { return lifetime == 0 || timeGetTime() - startTime <= lifetime; }

int MovingObject::Integrate() {
    x += vx;
    y += vy;
    vx += ax;
    vy += ay;
    if (gravity != 0) {
        // Gravity reaches vy one step later, since vy has already taken the old ay.
        ay += gravity;
        if (ay > kMaxFallAcceleration) ay = kMaxFallAcceleration;
    }
    return 0;
}

void MovingObject::Stop() { vx = vy = ax = ay = gravity = 0; }

void MovingObject::Rebound() {
    launchVy += 0.1f;
    if (launchVy > 0) launchVy = 0;
    vy = launchVy;
    ay = launchAy;
    gravity = launchGravity;
}

void ObjectList::Add(std::unique_ptr<MovingObject> object) {
    if (object) objects_.push_back(std::move(object));
}

void ObjectList::Remove(MovingObject* object) {
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->get() != object) {
            ++it;
            continue;
        }
        it = EraseAt(it);
    }
}

ObjectList::Iterator ObjectList::EraseAt(Iterator it) {
    // The entry leaves the list before Hook2 runs; the local then deletes the object on return.
    std::unique_ptr<MovingObject> owned = std::move(*it);
    it = objects_.erase(it);
    owned->Hook2();
    return it;
}

int ObjectList::Clear() {
    for (auto it = objects_.begin(); it != objects_.end();) it = EraseAt(it);
    return 0;
}

int ObjectList::HitTestAll(int slot) {
    for (auto it = objects_.begin(); it != objects_.end();) {
        // Moving on first lets HitEnemy remove its own entry without breaking the walk.
        auto current = it++;
        if (*current) (*current)->HitEnemy(slot);
    }
    return 0;
}

int ObjectList::UpdateAll() {
    // The next entry is taken after the step, so an object that a step
    // appends is reached in the same walk, also when the last one appends
    // (an iterator taken before would already be the end).
    for (auto it = objects_.begin(); it != objects_.end();) {
        MovingObject* o = it->get();
        o->Update();
        const auto next = std::next(it);
        if (!o->IsAlive()) EraseAt(it);
        it = next;
    }
    return 0;
}
