// The steps of the login road that belong to the screens it leads to.
#pragma once

// The character creation screen, entered afresh (game state 6).
void EnterCharacterCreation();
// Taken up again after a refused creation: the first field focused, the
// typed text and the fields' buffers cleared.
void ResumeCharacterCreation();
// The bank's item and card slots (a new character owns nothing).
void EmptyBankStorage();
// The quick-slot bar of the deleted character.
void ResetQuickSlotsForNewCharacter();
