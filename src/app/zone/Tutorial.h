// The tutorial course of zone 15: a guide walks ahead, message pictures wait
// for Enter, and each lesson ends when the player has done its move. While a
// lesson runs only the moves taught so far work: the key handlers ask the gate.
#pragma once
#include <cstdint>

#include "media/Ani.h"
#include "media/Sprite.h"

inline constexpr int kTutorialStepCount = 18;
inline constexpr int kTutorialChapterCount = 8;
inline constexpr int kTutorialEffectCount = 11;
inline constexpr int kTutorialDemoCount = 5;
inline constexpr int kTutorialFirstMessage = 30;
inline constexpr int kTutorialLastMessage = 68;

// The pending change of step or substep.
struct TutorialTransition {
    bool active = false;
    bool nextStep = false;   // to the next step at substep 0, else the next substep
    bool guideWalk = false;
    bool success = false;    // the success picture shows
    bool pictureEnded = false;
    int delay = 0;
    int count = 0;
};

struct TutorialDemoFighter {
    Ani ani;
    Sprite sheet;
    int x = 0, y = 0, speed = 0;
    bool used = false;
};

struct TutorialState {
    int step = 0, substep = 0;
    int chapter = 0;
    int cameraMode = 0;  // 0 fixed, 1 the player walks on, 2 the camera scrolls
    int cameraX = 0;
    int gate = -1;
    TutorialTransition transition;
    int guideState = 0;  // 0 hidden, 1 at the chapter's edge, 2 at the next one's, 3 out, 4 back
    int guideOffset = 0;
    Ani guide;
    bool prompt = false;
    int messageCounter = 0;
    Ani effects[kTutorialEffectCount];
    TutorialDemoFighter demos[kTutorialDemoCount];
    int guardSteps = 0;
    int targetCount = 0;
    bool taskDone = false;
    bool pickUpSent = false;  // the course's one ground-item pick-up request went out
    bool onBelt = false;
    // frame counters of the drawing
    int successFrames = 0;
    int blinkFrames = 0;
};

class Tutorial {
public:
    static void Start();
    static void Update();
    static void Draw();
    static int GetStep();
    static void OnBotHitByAction(int actionId);
    static void OnBotHitByProjectile(int kind);
    static bool IsBotHintShown();
    // The robot hint panel the zone draws over the final bout: its frame with
    // transparency, then its text.
    static void DrawBotHint();
    static bool IsAutoRunning();
    static bool IsAtExit();
    // In the tutorial zone a ground item is asked for once: the request goes
    // out only while the flag is clear, and sending it sets the flag.
    static bool IsPickUpSent();
    static void SetPickUpSent(bool sent);
    // The three under the names the robot's hits, the movement keys and the
    // zone's gate hint use.
    static void OnRobotHit(int actionId) { OnBotHitByAction(actionId); }
    static bool IsPoseLocked() { return IsAutoRunning(); }
    static bool IsAtGateStep() { return IsAtExit(); }
    static void Finish();

    static int ChapterOf(int step);
    static int ChapterLeft(int chapter) { return 800 * chapter; }
    static int ChapterRight(int chapter) { return 800 * chapter + 799; }
    // The local fighter's attack box of the current frame against the
    // rectangle, strictly.
    static bool AttackBoxHits(int left, int top, int right, int bottom);

    static TutorialState& State();
    // A fresh object (tests).
    static void Reset();

private:
    // A running change between lessons; the camera and the edges of the chapter.
    static void UpdateTransition();
    static void UpdateCamera();
};

// The skip question (menu 83) over the tutorial.
void RegisterTutorialSkipMenu();
