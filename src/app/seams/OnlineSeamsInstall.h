#pragma once

// The online screens' seams that the app answers: the creation screen's
// preview fighter and the user-list panel's reset; and the UDP socket's pump
// into the peer-message dispatcher.
void InstallOnlineSeams();
