// The scripted cut scenes of game state 38: scene objects over one sprite
// sheet that a small script moves, shows, hides and animates. The script is
// compiled into a word code when the scene starts and runs one command a frame.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "media/Ani.h"

inline constexpr int kSceneOffScreen = -20000;
inline constexpr int kSceneDefaultSlots = 21;

struct SceneObject {
    int32_t x = kSceneOffScreen, y = kSceneOffScreen;
    int32_t frameSlots = kSceneDefaultSlots;
    int32_t animation = 0;
    int32_t spriteFrame = 0;
    Ani ani;
    uint8_t playOnce = 0;
    uint8_t facing = 1;
    uint8_t hidden = 0;
    std::string aniFile;  // empty: one frame of the sheet
};

enum SceneOpcode : int32_t {
    kSceneOpGoto = 0, kSceneOpStart, kSceneOpIf, kSceneOpEndIf, kSceneOpSelectObject, kSceneOpObjectMove, kSceneOpObjectXY,
    kSceneOpDelay, kSceneOpFadeIn, kSceneOpFadeOut, kSceneOpShow, kSceneOpHide, kSceneOpDark, kSceneOpEnd, kSceneOpUserShow,
    kSceneOpUserXY, kSceneOpPlayWav, kSceneOpGameSun, kSceneOpFadeSpeed, kSceneOpCount
};

class VisualScene {
public:
    static constexpr int kScriptBytes = 510000;
    static constexpr int kCodeWords = 5000;
    static constexpr int kVariables = 1000;
    static constexpr int kMaxVariables = 999;
    static constexpr int kLines = 2000;
    static constexpr int kLineBytes = 255;
    static constexpr int kNameBytes = 100;
    static constexpr int kLabels = 1000;
    static constexpr int kOpenIfs = 1000;
    static constexpr int kPoolBytes = 1000000;
    // a word of this or more is a number, below it a variable
    static constexpr int kNumberBase = 1000;

    void Load(const char* path, const char* name);
    void LoadScript(const char* path, const char* name);
    // The script file's bytes as read: the name header, the length and the
    // enciphered body. False (text untouched) when the header names another
    // file (after its box) or the length does not fit.
    bool ReadScriptImage(const uint8_t* bytes, size_t size, const char* path, const char* name);
    // Puts plain text in place of the script (control bytes become spaces).
    void SetScriptText(const char* text, size_t length);
    void Start();
    int CompileScript();
    void RunScript();
    void Update();
    void Draw() const;
    void Clear();
    SceneObject& AddObject();
    void ResetObjects();
    int SplitLines();

    // What tests and the screen read.
    bool Running() const { return running_ != 0; }
    bool Waiting() const { return waiting_ != 0; }
    int ProgramCounter() const { return pc_; }
    int CodeLength() const { return codeLength_; }
    const int32_t* Code() const { return code_.data(); }
    int LineCount() const { return lineCount_; }
    const char* Line(int i) const { return lines_[size_t(i)].data(); }
    int ObjectCount() const { return int(objects_.size()); }
    SceneObject* Object(int i) { return i >= 0 && i < ObjectCount() ? objects_[size_t(i)].get() : nullptr; }
    const char* PoolAt(int offset) const { return pool_.data() + offset; }
    int FadeMode() const { return fadeMode_; }
    int FadeLevel() const { return fadeLevel_; }
    int FadeStep() const { return fadeStep_; }
    bool Dark() const { return dark_ != 0; }
    bool UserRowShown() const { return userRow_ != 0; }
    int UserX() const { return userX_; }
    int UserY() const { return userY_; }
    int UserFacing() const { return userFacing_; }
    int SelectedObject() const { return selectedObject_; }
    const std::string& SpriteSheetName() const { return sheetName_; }
    const std::string& ScriptName() const { return scriptName_; }

private:
    int GetToken(const char* line);
    int FindVariable(const char* name) const;
    int FindLabel(const char* name) const;
    int EncodeArgument(const char* token, bool keepNegative) const;
    int Decode(int32_t word) const;
    int CompileLine(const char* line, int lineIndex);
    void Emit(int32_t word);
    void Fail(const char* text);

    uint8_t running_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::array<char, kScriptBytes + 1> script_{};
    int32_t codeLength_ = 0;
    int32_t poolFill_ = 0;
    std::array<int32_t, kCodeWords> code_{};
    std::array<int32_t, kVariables> values_{};
    int32_t pc_ = 0;
    std::array<std::array<char, kLineBytes>, kLines> lines_{};
    int32_t lineCount_ = 0;
    std::array<char, kLineBytes> token_{};
    std::array<std::array<char, kNameBytes>, kVariables> variableNames_{};
    std::array<std::array<char, kNameBytes>, kLabels> labelNames_{};
    std::array<int32_t, kLabels> labelPositions_{};
    int32_t labelCount_ = 0;
    std::array<int32_t, kOpenIfs> openIfs_{};
    int32_t openIfCount_ = 0;
    bool ifPushed_ = false;
    std::array<char, kPoolBytes> pool_{};
    std::string soundFile_;
    int32_t cursor_ = 0;
    int32_t variableCount_ = 0;
    bool compileFailed_ = false;
    uint8_t waiting_ = 0;
    int32_t delay_ = 0;
    uint32_t delayStart_ = 0;
    uint8_t fadeMode_ = 0;
    int32_t fadePeriod_ = 0;
    uint32_t fadeStepTime_ = 0;
    int32_t fadeLevel_ = 0;
    int32_t fadeStep_ = 0;
    uint8_t dark_ = 0;
    uint8_t userRow_ = 0;
    int32_t selectedObject_ = 0;
    int32_t selectedAnimation_ = 0;
    int32_t lastMoveX_ = 0, lastMoveY_ = 0;
    int32_t userX_ = 0, userY_ = 0, userFacing_ = 0;
    std::string sheetName_, scriptName_;
};

// The registry's scene player; null before the start-up made it.

// VisualScene::Load on the game's scene player.
void PlayVisualScene(const char* path, const char* name);
// The floor zones' scenes: zones 91..94 and 423..426 load
// "CrystalPrison1F.VSL" .. "CrystalPrison8F.VSL"; other zones nothing.
void PlayFloorScene(int zone);
// The state 38 handlers.
void UpdateVisualScene();
void DrawVisualScene();
