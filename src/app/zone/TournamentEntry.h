// The button in the villages that takes a player into the tournament zone
// while the server has opened it.
#pragma once

struct User;
struct ZoneBase;

inline constexpr const char* kTournamentButtonSheetPath = ".\\Data\\TournamentButton.spr";
inline constexpr const char* kTournamentButtonSheetName = "TournamentButton.spr";
// The button's place on the screen.
inline constexpr int kTournamentButtonLeft = 677, kTournamentButtonTop = 334;
inline constexpr int kTournamentButtonRight = 793, kTournamentButtonBottom = 442;

// A click on the button asks for the tournament zone.
void ClickTournamentEntry(const User& me, const ZoneBase& base);
void DrawTournamentEntry(const User& me, const ZoneBase& base);
