/*
 * Builds the character switch and beast-form request as a few single bytes, after bringing the
 * local row's card grade up to date.
 */
#include "player/CharacterSelect.h"

#include "core/GameData.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "player/User.h"

void SendCharacterSelect(int type, int sub, int value) {
    User* rows = GameData::Instance()->GetUsers();
    if (User* local = rows && IsValidUserIndex(g_localUserIndex) ? &rows[g_localUserIndex] : nullptr) {
        const int card = local->GetCurrentCharacterIndex();
        // A card index out of range leaves the old grade standing, and the request is still sent.
        if (card >= 0 && card < kCharacterRecordCount)
            local->cardGrade = static_cast<int8_t>(local->characters[card].GetGrade());
    }
    PayloadWriter w;
    PutU8(w, ToByte(RequestType::kCharacterSelect));
    PutU8(w, static_cast<uint8_t>(sub));
    PutU8(w, static_cast<uint8_t>(type));
    if (sub == kCharacterSelectBeastForm) PutU8(w, static_cast<uint8_t>(value));
    SendToGameServer(w);
}
