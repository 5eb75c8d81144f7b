// Where the login road starts and where its boxes lead back to.
#pragma once

// From the title (or the fighter choice): leaves any server and connects the
// configured server list.
void StartOnlineRoad();
// Box mode 2, and the quit countdown's channel change: leaves the game server
// and the server list and forgets the session's place (lists, rooms, rows,
// projectiles, the own-player flag); the channel change also forgets the
// place's music and empties the trade. The channel server comes next
// (ReconnectChannel, or the countdown's fade).
void LeaveGameServer(bool channelChange);
// The selected server's channel server, or the launcher's when the index is -1.
void ReconnectChannel();
// Box mode 3: leaves the channel server and connects the server list again.
void BackToServerList();
// Gives the selection and creation screens the connections' calls (start-up).
void InstallServerScreenActions();
