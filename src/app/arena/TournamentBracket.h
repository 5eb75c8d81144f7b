// The knockout bracket of zone 1 drawn full-screen over the zone while the
// server shows it, and the versus intro before each bout.
#pragma once

// Every step in zone 1: the versus intro, and the zone screen's bout count
// started when a bout begins.
void AnimateBracket();
void DrawBracket();
