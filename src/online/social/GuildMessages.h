// Game-server messages of the guilds: the guild list rows (32), creation
// (33), join offers and their cancelling (34, 35), leaving (36), the
// applicant and member rows of the guild window (37), a guild's information
// page (55), approvals (66), kicks (67) and invitations (72). Rows of users
// outside 0..399 and list rows outside the window's 14 are dropped.
#pragma once
#include <cstddef>

class PayloadReader;

inline constexpr size_t kGuildListNameKept = 49;
inline constexpr size_t kGuildListMasterKept = 39;
inline constexpr size_t kGuildJoinerNameKept = 49;

void HandleGuildListRow(PayloadReader& in);
void HandleGuildCreateResult(PayloadReader& in);
void HandleGuildJoinOfferResult(PayloadReader& in);
void HandleGuildOfferCancelResult(PayloadReader& in);
void HandleGuildLeaveResult(PayloadReader& in);
void HandleGuildAcceptList(PayloadReader& in);
void HandleGuildInfo(PayloadReader& in);
void HandleGuildJoinApproval(PayloadReader& in);
void HandleGuildKicked(PayloadReader& in);
void HandleGuildInvitation(PayloadReader& in);
