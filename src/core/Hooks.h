// The one way a lower layer calls up into a higher one. Each slot is a typed
// function pointer with a neutral answer while it is empty; every subsystem
// installs its slots in one place at start-up. A slot that nothing fills yet
// is a seam waiting for its subsystem.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/WinTypes.h"

class HookSlot {
public:
    explicit HookSlot(const char* name);
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;
    const char* Name() const { return name_; }
    virtual bool Installed() const = 0;
    virtual void Clear() = 0;

protected:
    ~HookSlot() = default;

private:
    const char* name_;
};

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final : public HookSlot {
public:
    using Fn = R (*)(A...);
    // The neutral answer of an empty slot: the fallback's, else R's default.
    explicit Hook(const char* name, Fn fallback = nullptr) : HookSlot(name), fallback_(fallback) {}

    void Install(Fn fn) { fn_ = fn; }
    bool Installed() const override { return fn_ != nullptr; }
    void Clear() override { fn_ = nullptr; }

    R operator()(A... args) const {
        if (fn_) return fn_(args...);
        if (fallback_) return fallback_(args...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    Fn fn_ = nullptr;
    Fn fallback_;
};

// Every slot, in declaration order.
const std::vector<HookSlot*>& AllHooks();
// The names of the slots nothing has filled.
std::vector<std::string> EmptyHooks();
// Empties every slot (tests).
void ClearHooks();

using MessageFilterFn = bool(uint32_t message, WPARAM wParam, LPARAM lParam);

namespace hooks {
// --- the window procedure
extern Hook<LRESULT(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam)> WindowMessage;
extern Hook<void()> ResetKeyLatches;
extern Hook<void()> ClickSound;
extern Hook<void()> WindowCreated;
// answers true when it consumed the message
extern Hook<MessageFilterFn> SocketMessages;
extern Hook<MessageFilterFn> TextInputMessages;
extern Hook<bool()> BrowserDialogOpen;

// --- every frame, before the step gate
extern Hook<void()> PollController;
extern Hook<void()> TakeScreenshot;
// the step, before the state's update handler
extern Hook<void()> UpdateMessageBox;
// the common updates, in order
extern Hook<void()> UpdateEnemyMissiles;
extern Hook<void()> UpdateProjectiles;
extern Hook<void()> UpdateEventPopup;
extern Hook<void()> UpdateCashShopPanels;
extern Hook<void()> UpdateFade;
extern Hook<void()> UpdateSystemMessages;
extern Hook<void()> UpdateParticles;
extern Hook<void()> UpdateSceneTimer;
extern Hook<void()> UpdateNoticeTicker;
extern Hook<void()> CheckTimedItems;
// the common draws, in order
extern Hook<void()> UpdateSlowMotion;
extern Hook<void()> UpdateFrameCounters;
extern Hook<void()> DrawCastleBanners;
extern Hook<void()> DrawCashShopPanels;
extern Hook<void()> DrawMessageBox;
extern Hook<void()> DrawSystemMessages;
extern Hook<void()> DrawQuestNotice;
extern Hook<void()> DrawUiOverlays;
extern Hook<void()> DrawMouseCursor;
extern Hook<void()> DrawSceneBlackout;
extern Hook<void()> DrawNoticeTicker;
extern Hook<void()> ApplyZoom;
extern Hook<void()> PresentFrame;

// --- the release at shut-down, in order
extern Hook<void()> ReleaseMaps;
extern Hook<void()> ReleaseEnemies;
extern Hook<void()> ReleaseMapInfo;
extern Hook<void()> ReleaseDungeonWorldMap;
extern Hook<void()> ReleaseSlowMotion;
extern Hook<void()> ReleaseMissionResult;
extern Hook<void()> ReleaseWorldMap;
extern Hook<void()> ReleaseRain;
extern Hook<void()> ReleaseAmbientSounds;
extern Hook<void()> ReleaseGame;
extern Hook<void()> ReleaseAmbientCreatures;
extern Hook<void()> ReleaseMusic;
extern Hook<void()> ReleaseEffectSound;
extern Hook<void()> RestoreAccessibility;
extern Hook<void()> ReleaseGameServerSocket;
extern Hook<void()> ReleaseNetwork;
extern Hook<void()> ReleaseClientState;
extern Hook<void()> ReleaseUiSprites;
extern Hook<void()> ReleaseFonts;
extern Hook<void()> ReleaseDisplay;
extern Hook<void()> ReleaseLightOverlay;

// --- the local player and the interface, asked by the Game object and the key screen
extern Hook<int()> LocalMaxKi;            // empty: KI is not clamped to a maximum
extern Hook<bool()> MenusIdle;            // no popup menu, macro edit or menu 78; empty: true
extern Hook<bool()> KeyConfigAllowed;     // zone kind 0 and the local player standing; empty: true
extern Hook<void()> CloseAllMenus;
extern Hook<void()> ClearTextInput;
extern Hook<void(int effect)> PlaySoundEffect;
extern Hook<void()> ReenterLocalZone;     // EnterZone (the local row's zone, load mode 1)
extern Hook<int()> LocalZoneId;           // empty: -1
extern Hook<void()> StopLocalFishing;     // ends fishing of the local row when it fishes
// the zoomed present: sets the zoom amount and shows the page enlarged around the centre
extern Hook<void(int amount, int centreX, int centreY)> PresentZoomed;

// --- places: the zone change, the arcade modes and the local fighter
extern Hook<void(int zone, int startPoint)> ChangeZone;
extern Hook<void()> StartPracticeMap;
extern Hook<void()> StartBattleRoom;
extern Hook<void()> StartDungeon;
extern Hook<void(int fighterType)> PrepareLocalFighter;  // the local row for a new start
extern Hook<void(int fighterType)> SetLocalFighterType;

// --- the network actions of the message box and of the fades
extern Hook<void()> LeaveGameServer;      // box mode 2, the quit countdown's mode 1
extern Hook<void()> BackToServerList;     // box mode 3
extern Hook<void()> SendWebItemRequest;   // box mode 4
extern Hook<void()> SendItemOffer;        // box mode 5
extern Hook<void()> GoToZone322;          // box mode 6
extern Hook<void()> SendEnterRequest;
extern Hook<void()> ReconnectChannel;
}  // namespace hooks
