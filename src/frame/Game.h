// The one game object: key bindings and key tests, KI, zoom and the common
// per-frame layer. (Filled in by the key-binding work.)
#pragma once

class Game {
public:
    Game() = default;
};
