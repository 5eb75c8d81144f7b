// Game-server message 59: the party of the field and the dungeons (a member
// joins, the member list after the local user joined, the local user's own
// party, a refusal, a user's party number).
#pragma once

class PayloadReader;

void HandleParty(PayloadReader& in);
