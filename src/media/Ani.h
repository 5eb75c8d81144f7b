// Animations: which sprite frames play in which order, where they sit
// relative to the character facing right or left, and how many steps each
// stays. Playback runs at the caller's pace, one call per game step.
#pragma once
#include <cstdint>
#include <vector>

class Sprite;

inline constexpr int32_t kAniBlankFrame = -2;

// The box and quit request for an animation or collision file that is not
// the one asked for (or is cut short).
void ShowForeignAnimationFile(const char* path, const char* memberName);

struct AniFrame {
    int32_t spriteFrame = 0;  // kAniBlankFrame keeps its place but draws nothing
    int32_t xOffsetRight = 0;
    int32_t xOffsetLeft = 0;
    int32_t yOffset = 0;
    int32_t delay = 0;  // in steps
};

struct AniMotion {
    int32_t lastFrame = 0;
    std::vector<AniFrame> frames;  // a frame's position is its index
};

class Ani {
public:
    Ani() = default;
    ~Ani() { Clear(); }
    Ani(const Ani&) = delete;
    Ani& operator=(const Ani&) = delete;

    // A missing file leaves the set empty and says nothing; a foreign one shows
    // its box and asks the game to end.
    void Load(const char* path, const char* memberName, int slotsPerAnimation, const char* folder,
              const char* archiveName);
    // The same from bytes already read; false when the file was refused.
    bool LoadFromMemory(const char* path, const char* memberName, int slotsPerAnimation,
                        const std::vector<uint8_t>& bytes);

    void Play(int animation, bool advance);
    bool PlayOnce(int animation);
    bool ClampToLastFrame(int animation);
    void Reset();
    int GetFrame() const { return framePos_; }
    // A frame event at frame n happens once: on the step that frame is first
    // shown (frame position n, tick counter 0). A window a..b holds both ends.
    bool IsFrameEvent(int frame) const { return framePos_ == frame && tick_ == 0; }
    bool InFrameWindow(int first, int last) const { return framePos_ >= first && framePos_ <= last; }
    void SetFrame(int position) { framePos_ = position; }

    const AniFrame* FindFrame(int animation, int position) const;
    const AniFrame* GetCurrentFrameRecord() const { return FindFrame(currentAnim_, framePos_); }
    int GetXOffset(int facing) const;
    int GetXOffsetAt(int position, int facing) const;
    int GetYOffset() const;
    int GetSpriteIndex() const;
    int GetSpriteFrame() const;

    void SetDelay(int animation, int position, int amount);
    void IncreaseDelay(int animation, int position, int amount);
    void DecreaseDelay(int animation, int position, int amount);
    void IncreaseAllDelays(int amount);
    void DecreaseAllDelays(int amount);

    void Assign(const Ani& other);
    void Clear();

    int AnimationCount() const { return count_; }
    int CurrentAnimation() const { return currentAnim_; }
    int Tick() const { return tick_; }
    const AniMotion* GetMotion(int animation) const;

    void Draw(int x, int y, int facing, const Sprite* sprite) const;
    void DrawAlpha(int x, int y, int facing, const Sprite* sprite, int transparency) const;
    void DrawTinted(int x, int y, int facing, const Sprite* sprite, int transparency, uint16_t colour) const;
    void DrawFrameTinted(int x, int y, int facing, const Sprite* sprite, int transparency, uint16_t colour,
                         int animation, int position) const;
    void DrawSilhouette(int x, int y, int facing, const Sprite* sprite, uint16_t colour) const;
    void DrawBlinking(int x, int y, int facing, const Sprite* sprite) const;
    void DrawLighten(int x, int y, const Sprite* sprite) const;
    void DrawScaledAlpha(int x, int y, int facing, const Sprite* sprite, int xPercent, int yPercent,
                         int alpha) const;
    void DrawPalette5(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const;
    void DrawPalette8(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const;
    void DrawPalette14(int x, int y, int facing, const Sprite* sprite, int paletteSet, int colourRow) const;
    void DrawPalette10(int x, int y, int facing, const Sprite* sprite, int colourRow) const;
    void DrawPalette52(int x, int y, int facing, const Sprite* sprite, int colourRow) const;

private:
    AniFrame* FrameAt(int animation, int position);
    void Restart(int animation);

    int32_t count_ = 0;
    int32_t framePos_ = 0;
    std::vector<AniMotion> motions_;
    int32_t tick_ = 0;
    int32_t currentAnim_ = 0;
};
