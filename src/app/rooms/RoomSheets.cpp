/*
 * Owns the picture sheets of the room screens and fills them as the screens change. A load first
 * releases what the sheet held, so a sheet can be loaded again at any time, and one call empties
 * the room's own sheets together. The lobby sheet is only a reference to a shared sprite, so
 * loading it replaces whatever that sprite held.
 */
#include "app/rooms/RoomSheets.h"

#include "media/Sprite.h"
#include "ui/UiResources.h"

Sprite g_WaitingSheet;
Sprite& g_LobbySheet = g_SingleModeSprite;
Sprite g_GameSheet;
Sprite g_MatchResultSheet;
Sprite g_ResultPicture;
Sprite g_LoadingPicture;
Sprite g_LoadingMark;

namespace {
void Reload(Sprite& sheet, const char* path, const char* entry, const char* archive) {
    sheet.Release();
    sheet.Load(path, entry, ".\\Data\\", archive);
}
}  // namespace

void LoadRoomSheet() { Reload(g_RoomMarkSprite, ".\\Data\\GameRoom.spr", "GameRoom.spr", "Sprite0003.ark"); }

void LoadLobbySheet() { Reload(g_LobbySheet, ".\\Data\\GameLobby.spr", "GameLobby.spr", "Sprite0011.ark"); }

void LoadLoadingSheets(bool quiz) {
    if (quiz) Reload(g_LoadingPicture, ".\\Data\\QuizLoading.spr", "QuizLoading.spr", "Sprite0009.ark");
    else Reload(g_LoadingPicture, ".\\Data\\Loading.spr", "Loading.spr", "Sprite0009.ark");
    // Loaded once and then kept, while the picture above is reloaded on each call.
    if (g_LoadingMark.FrameCount() == 0)
        Reload(g_LoadingMark, ".\\Data\\LoadingMark.spr", "LoadingMark.spr", "Sprite0009.ark");
}

void ReleaseRoomSheets() {
    // The shared lobby sprite is not in this list, so its contents outlast the release.
    for (Sprite* s : {&g_WaitingSheet, &g_RoomMarkSprite, &g_GameSheet, &g_MatchResultSheet, &g_ResultPicture,
                      &g_LoadingPicture, &g_LoadingMark})
        s->Release();
}
