// Game-server messages of the knockout tournament in zone 1: 52 the bracket,
// the bouts and the host's announcements; 53 a bout's winner; 54 the end of
// the tournament; 92 the tournament's running and zone flags.
#pragma once

class PayloadReader;

void HandleTournament(PayloadReader& in);
void HandleBoutWinner(PayloadReader& in);
void HandleTournamentClose(PayloadReader& in);
void HandleTournamentFlags(PayloadReader& in);
