// Game-server messages of the castles and the guild war: 44 a castle fell to
// a guild, 45 the war's steps (applications, start, battle, flags, end), 46 a
// castle's hit points.
#pragma once

class PayloadReader;

void HandleCastleFallen(PayloadReader& in);
void HandleGuildWar(PayloadReader& in);
void HandleCastleHp(PayloadReader& in);
