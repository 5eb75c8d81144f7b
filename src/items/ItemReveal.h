// The item-opening reveal, run over whatever screen shows: card packs turn
// their cards until the player stops them (kind 1 five cards, kind 2 ten),
// boxes roll candidate prizes that slow down to the real one (kinds 3..7).
// The state and the steps are the cash-shop object's (items/CashShopState.h);
// the frame runs them every step, after the screen's own update and drawing.
#pragma once
#include <cstdint>
#include <string>

// The flip of a turning card, by flip frame 0..11.
struct FlipStep {
    int8_t dx, dy;
    int8_t picture;  // frame of the cash-item pictures
    bool mirrored;
};
extern const FlipStep kFlipSteps[12];

// Where card i of a card kind lies (its rectangle is 105 wide, 140 or 141 high).
void RevealCardPlace(int kind, int card, int& x, int& y);
// The least grade that glows for the opened item in a card kind; 0 when none glows.
int RevealGlowGrade(int kind, int usedItem, int chosenItem);
// One candidate a box of the kind shows while it rolls.
int32_t DrawBoxCandidate(int kind);
// "%1% 만 투보" of the amounts a box shows as money; empty for any other amount.
std::string BoxMoneyText(uint32_t amount);
// The option that lets a finished reveal offer the next item of its family
// (GameOptions byte 46).
bool ReuseSearchOn();
