// A step of every bot: its hits first, then what it does next.
#include "enemies/Bot.h"

void BotManager::UpdateAll() {
    ForEach([](Bot& b) {
        b.Update();
        b.Think();
    });
}
