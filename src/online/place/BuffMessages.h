// Buffs the game server starts and ends for the users of the place (117),
// and its answers to the local reward requests (118).
#pragma once

class PayloadReader;

void HandleBuffMessage(PayloadReader& in);
void HandleRewardReply(PayloadReader& in);
