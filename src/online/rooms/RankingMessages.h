// Game-server message 22: a page of the ranking screen, or the notice that
// the ranking is closed for its morning maintenance.
#pragma once

class PayloadReader;

void HandleRankingList(PayloadReader& in);
