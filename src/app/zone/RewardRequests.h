// The reward requests live with the game-server messages that answer them.
#pragma once
#include "online/place/RewardRequests.h"
