/*
 * Sends the request for one more skill point and lets only one raise wait at a time.
 */
#include "online/place/SkillMessages.h"

#include "items/SkillList.h"
#include "net/Packet.h"
#include "net/RequestType.h"
#include "net/Send.h"

bool SendSkillPointRaise(int baseType, int kind) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kSkillPointRaise));
    PutU8(request, static_cast<uint8_t>(baseType));
    PutU8(request, static_cast<uint8_t>(kind));
    return SendToGameServer(request);
}

bool RequestSkillRaise(int baseType, int kind) {
    if (g_SkillRequestPending) return false;
    if (!SendSkillPointRaise(baseType, kind)) return false;
    // Set only after a successful send, so a failed one does not block the next try.
    g_SkillRequestPending = 1;
    return true;
}
