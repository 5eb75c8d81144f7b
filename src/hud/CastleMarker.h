// The marker a member of a castle-holding guild carries: the castle town's
// castle flag over the fighter (animation 31 of the back effects for the home
// castle, 32 for another), where the back items' castle effects stand.
#pragma once

struct User;

// x, y: the fighter's feet on the screen.
void DrawCastleMarker(const User& u, int x, int y);
