// The one way a process-wide object is kept: made on first use and kept for
// the run, unless something (shut-down, a test) destroys it; the next use then
// makes a new one. It is never destroyed by static teardown, so nothing at
// exit runs against a half-released system.
#pragma once

template <class T>
class Singleton {
public:
    static T& Get() {
        if (!Ptr()) Ptr() = new T();
        return *Ptr();
    }
    static bool Exists() { return Ptr() != nullptr; }
    static void Destroy() {
        delete Ptr();
        Ptr() = nullptr;
    }

private:
    static T*& Ptr() {
        static T* instance = nullptr;
        return instance;
    }
};
