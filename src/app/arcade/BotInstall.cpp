#include "app/arcade/BotInstall.h"

#include "app/arcade/PracticeMap.h"
#include "app/arcade/TrainingScreen.h"
#include "enemies/Bot.h"
#include "fight/AttackInput.h"
#include "fight/ProjectileHits.h"
#include "hud/UserDraw.h"

// A creator outside the waiting room: the list emptied, one bot set up and
// matched to the local player.
void SetupSingleBot(int id, int row, int type, int x, int y, int level) {
    BotManager& bots = GetBotManager();
    bots.Clear();
    AddBot(id, row, type, x, y, level);
    bots.MatchAllToLocalUser();
}
