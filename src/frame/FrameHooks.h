// The frame calls into every subsystem at fixed points of start-up, the step,
// the draw and the release. Each subsystem installs its calls into these slots
// when it is created, so the frame keeps the order and the subsystems stay apart.
#pragma once
#include <cstdint>

#include "platform/WinTypes.h"

enum class FrameHook : int {
    // window procedure
    ResetKeyLatches,
    ClickSound,
    WindowCreated,
    // start of every frame, before the step gate
    PollController,
    TakeScreenshot,
    // the step, before the state's update handler
    UpdateMessageBox,
    // common updates, in order
    UpdateEnemyMissiles,
    UpdateProjectiles,
    UpdateEventPopup,
    UpdateCashShopPanels,
    UpdateFade,
    UpdateSystemMessages,
    UpdateParticles,
    UpdateSceneTimer,
    UpdateNoticeTicker,
    CheckTimedItems,
    // common draws, in order
    UpdateSlowMotion,
    UpdateFrameCounters,
    DrawCastleBanners,
    DrawCashShopPanels,
    DrawMessageBox,
    DrawSystemMessages,
    DrawQuestNotice,
    DrawUiOverlays,
    DrawMouseCursor,
    DrawSceneBlackout,
    DrawNoticeTicker,
    ApplyZoom,
    PresentFrame,
    // release, in order
    ReleaseMaps,
    ReleaseEnemies,
    ReleaseMapInfo,
    ReleaseDungeonWorldMap,
    ReleaseSlowMotion,
    ReleaseMissionResult,
    ReleaseWorldMap,
    ReleaseRain,
    ReleaseAmbientSounds,
    ReleaseGame,
    ReleaseAmbientCreatures,
    ReleaseMusic,
    ReleaseEffectSound,
    RestoreAccessibility,
    ReleaseGameServerSocket,
    ReleaseNetwork,
    ReleaseClientState,
    ReleaseUiSprites,
    ReleaseFonts,
    ReleaseDisplay,
    ReleaseLightOverlay,
    Count
};

enum class FrameQuery : int { BrowserDialogOpen, Count };
enum class MessageFilter : int { Sockets, TextInput, Count };

using FrameHookFn = void (*)();
using FrameQueryFn = bool (*)();
// Answers true when it consumed the message.
using MessageFilterFn = bool (*)(uint32_t message, WPARAM wParam, LPARAM lParam);

void SetFrameHook(FrameHook slot, FrameHookFn fn);
void RunFrameHook(FrameHook slot);
void SetFrameQuery(FrameQuery slot, FrameQueryFn fn);
bool RunFrameQuery(FrameQuery slot);
void SetMessageFilter(MessageFilter slot, MessageFilterFn fn);
bool RunMessageFilter(MessageFilter slot, uint32_t message, WPARAM wParam, LPARAM lParam);
// Empties every slot (tests).
void ClearFrameHooks();
