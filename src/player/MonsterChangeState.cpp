/*
 * Hands the work that needs monster records to g_PlayerSeams, passing the row, or the id and
 * gauge.
 */
#include "player/MonsterChangeState.h"
#include "player/PlayerSeams.h"

void MonsterChangeState::ApplyToUser(int row) const { g_PlayerSeams.ApplyMonsterChange(row); }

bool MonsterChangeState::IsGaugeFull() const { return g_PlayerSeams.MonsterChangeGaugeFull(id_, gauge_); }
