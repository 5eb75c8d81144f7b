// Every game-server message enters here: its first byte is its type.
#pragma once
#include <cstdint>
#include <span>

void DispatchGameMessage(std::span<const uint8_t> message);
