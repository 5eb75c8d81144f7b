// The registry's members that item code reaches: the item and buff definition
// tables that owned items and buffs bind to, and the cooldowns. Tests that run
// without the registry's start-up lend their own in their place.
#pragma once

#include "items/BuffInfo.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"
