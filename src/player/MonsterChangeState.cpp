#include "player/MonsterChangeState.h"

namespace hooks {
Hook<void(int)> ApplyMonsterChange("ApplyMonsterChange");
Hook<bool(int32_t, float)> MonsterChangeGaugeFull("MonsterChangeGaugeFull");
}  // namespace hooks

void MonsterChangeState::ApplyToUser(int row) const { hooks::ApplyMonsterChange(row); }

bool MonsterChangeState::IsGaugeFull() const { return hooks::MonsterChangeGaugeFull(id_, gauge_); }
