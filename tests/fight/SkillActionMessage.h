// The one message 10 the local row (FightRowFixture::kRow at x 100, standing)
// sends to its single peer 7 when it starts an action.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "fight/ActionStates.h"
#include "fight/FightRow.h"
#include "support/SendRecorder.h"

inline void ExpectOneSkillAction(const SendRecorder& sent, uint8_t action) {
    const auto messages = sent.PeerMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].userIndex, 7);
    EXPECT_EQ(messages[0].opcode, 10);
    // receiver, row, x, y, action, facing, state
    const std::vector<uint8_t> body = {7, 0, FightRowFixture::kRow, 0, 100, 0, uint8_t(kStandY & 0xFF),
                                       uint8_t(kStandY >> 8), action, 1, kActAction};
    EXPECT_EQ(messages[0].body, body);
}
