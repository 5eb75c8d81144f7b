// The box of a service that cannot answer here (offline, or a screen that
// has not landed): "being prepared".
#pragma once

void ShowServiceNotReady();
// True when the game server is connected and logged in; otherwise says so
// with the box, rather than leaving a screen waiting for an answer that
// cannot come.
bool ServerReachable();
