#pragma once

// The online seams that the app answers: the creation screen's preview
// fighter, the user-list panel's reset, the village link and the peer link's
// state, and the UDP socket's pump into the peer-message dispatcher.
void InstallOnlineSeams();
