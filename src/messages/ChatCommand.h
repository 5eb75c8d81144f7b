// The chat line: slash commands, the submission of a typed line, the
// find-user replies, and the operator lists.
//
// The operator commands are sent to the game server as they are typed; the
// server decides who may use them.
#pragma once
#include <cstdint>
#include <string>

// The chat channel the next typed line goes to (0 normal, 1 party, 2 friends,
// 3 guild, 4 and 5 other channels); the screens' chat tabs set it too.
extern uint8_t g_ChatMode;

// The sender of the last whisper, whom "/R" answers (CP949).
extern std::string g_WhisperReplyName;

// Runs a line that begins with "/" as a command and empties it, whether or
// not a command matched; any other line is left as it is.
void ProcessChatCommand(std::string& line);

// The typed line of a screen with a chat line, on Enter: commands run, other
// lines pass the chat filter (else the filter's stand-in line is sent) and go
// out on the channel; with the history they are remembered too. The typed
// text is cleared.
void SubmitChatLine(int channel, bool withHistory);

// Writes where the named user is into the chat, asking the server when no
// player of this place has the name.
void ReportUserLocation(const std::string& name);

// Whether the name is one of the configured operator characters or accounts
// (exact comparison; settings "OperatorCharacters" and "OperatorAccounts",
// names separated by commas). False for null.
bool IsOperatorCharacter(const char* name);
bool IsOperatorAccount(const char* accountId);
inline constexpr const char* kOperatorCharactersSetting = "OperatorCharacters";
inline constexpr const char* kOperatorAccountsSetting = "OperatorAccounts";

// Empty logs, history, channel and selected user: the tests' reset point.
void ResetChatState();
