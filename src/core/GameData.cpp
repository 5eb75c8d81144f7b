/*
 * Creates the registry on first use, fixes the start of its teardown order, and can reload enemy
 * records against a development server.
 */
#include "core/GameData.h"

#include <string>

#include "core/CoreSeams.h"
#include "core/Singleton.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"

GameData* GameData::Instance() { return &Singleton<GameData>::Get(); }

GameData::GameData() = default;
// The peer socket's receive thread stops before anything else goes.
GameData::~GameData() {
    held_[kGameUdpSocket] = OwnedHandle();
    // Without this the rows, at index 3, would outlive nearly every other held member, since array
    // elements are destroyed last to first.
    ReleaseUserArray();
}

void GameData::ReloadEnemyText() {
    const std::string server = plat::GetSetting("ServerListAddress", "");
    bool development = false;
    for (const char* s : kDevelopmentServers) development = development || server == s;
    if (!development) return;
    if (g_CoreSeams.LoadEnemyText(*this, kEnemyDefineTextFile) < 0)
        plat::SystemMessageBox(plat::Utf8ToCp949("에네미 디파인 로딩 실패"), "", MB_OK);
}
