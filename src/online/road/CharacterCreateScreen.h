// Character creation (state 6): the player picks one of twelve fighters on a
// full picture and names it; the channel server is then asked to create it.
// The fighter under the mouse is found by colour: a hidden copy of the picture
// on drawing page 2 paints each fighter in one flat key colour.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "media/ImageButton.h"

// Frames of "Create.spr".
enum CreateSheetFrame : int {
    kCreateBackgroundFrame = 0,
    kCreateOkHoverFrame = 1,  // pressed: 2
    kNickNamePanelFrame = 3,  // 304 x 188, centred on the screen
    kCreatePortraitFrame = 16,  // + character
    kNickNameOkHoverFrame = 28,
    kNickNameCancelHoverFrame = 30,
};

inline constexpr int kCreateFighterCount = 12;
inline constexpr int kNickNameMenu = 88;
inline constexpr int kCreateConfirmMenu = 19;
inline constexpr int kCreateOkX = 704, kCreateOkY = 564;
inline constexpr int kNickNameOkX = 311, kNickNameCancelX = 418, kNickNameButtonsY = 359;
inline constexpr int kNickNamePanelWidth = 304, kNickNamePanelHeight = 188;
inline constexpr int kNickNameFieldX = 418, kNickNameFieldY = 322;
inline constexpr int kNickNameLimit = 12;
inline constexpr int kPreviewX = 406, kPreviewY = 472;
inline constexpr int kCreateKeyPage = 2;

struct CreateFighter {
    uint8_t red, green, blue;  // key colour on the hidden page
    int highlightFrame;
    int highlightX, highlightY;
};
extern const CreateFighter kCreateFighters[kCreateFighterCount];

// Which check a nickname fails first, in the order they are made.
enum class NickNameCheck { Ok, Empty, Filtered, Blank, CharacterSet, DigitFirst };
NickNameCheck CheckNickName(std::string_view nickname);

class CharacterCreateScreen {
public:
    // Loads the sheet and the key picture, resets the new character's options
    // and forgets the previous character's quick slots.
    void Enter();
    void Update();
    void Draw();
    // Menu 88, the nickname popup.
    static void HandleNickNameInput(int slot);
    static void DrawNickNameInput(int slot);
    // Menu 19's confirmation: asks the channel server for the character.
    void SendCreate() const;

    int8_t chosen = -1;
    std::string nickname;
    uint16_t keyColour = 0;
    ImageButton okButton;
};

extern CharacterCreateScreen g_CharacterCreateScreen;

// The state 6 handlers.
void UpdateCharacterCreateScreen();
void DrawCharacterCreateScreen();
