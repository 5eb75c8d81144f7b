// The boxes and texts of the login road (inside the online library).
#pragma once
#include <cstdint>
#include <string>

// The box of a server that took the connection and never answered.
inline constexpr const char* kNoAnswerTextKey = "_TEXT_MSGBOX_SERVER_NOT_ANSWER__";
inline constexpr const char* kNoAnswerTextDefault = "서버가 응답하지 않습니다.";
// The box of a village entry whose peer link cannot start or gets no answer.
inline constexpr const char* kFirewallTextKey = "_TEXT_MSGBOX_CAN_NOT_CONNECT_BECAUSE_FIREWALL_OR_CONNECT_ERROR__";
inline constexpr const char* kFirewallTextDefault = "방화벽이 있거나 연결에 문제가 있어 접속이 불가능합니다";

// The text of a key, its Korean default where the table holds none.
const char* RoadText(const char* key, const char* defaultUtf8);
// Opens the message box with the key's text, then sets how it closes.
void OpenRoadBox(const char* key, const char* defaultUtf8, int countdown, int mode, bool closable = true);
// The same with a text that is not a key (the servers' fixed English texts).
void OpenPlainRoadBox(const char* text, int countdown, int mode);
// Back to the channel list with the two-line box that asks for another
// channel; closing it leaves the game server.
void OpenOtherChannelBox(int countdown);
// The box the connections open while they wait for an answer.
void OpenWaitingBox(int countdown);
// Closes the waiting box when an answer arrived.
void CloseWaitingBox();
// One dropped message of a connection, logged once per connection and opcode.
void LogDroppedMessage(const char* connection, int opcode);
// A step of the road in the log (standard error): the key's text, then the detail.
void LogRoadStep(const char* key, const std::string& detail = {});

// More than period milliseconds have passed since then.
bool RoadElapsed(uint32_t since, uint32_t period);
