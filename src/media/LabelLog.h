// The texts of a drawn frame, kept for the end-to-end runs' look at their
// screenshots: each text drawn on the page with the box of its ink, and the
// panel it must stay inside (the mini-map's frame, a tooltip's box). Off
// unless the environment holds TB_LABEL_LOG, so that a plain game keeps no list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace label_log {

struct Box {
    int left, top, right, bottom;  // right and bottom excluded
};

// On when TB_LABEL_LOG is set (read once), or as a test sets it.
bool Enabled();
void SetEnabled(bool on);

// A text's ink drawn at box on the drawing page (the text is CP949).
void Note(const Box& ink, std::string_view text);

// While one lives, the texts drawn belong inside its box; panels nest.
class Panel {
public:
    explicit Panel(const Box& box);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
};

// While one lives, the texts drawn follow the map (names over heads, drop
// labels): one that leaves the screen is scrolled away, not misplaced.
class Roaming {
public:
    Roaming();
    ~Roaming();
    Roaming(const Roaming&) = delete;
    Roaming& operator=(const Roaming&) = delete;
};

// The frame is complete (it is shown): its texts become the last frame's.
void EndFrame();

// One line for each text of the last complete frame that runs past the
// screen or past its panel: the text (UTF-8), its box and what it passes.
std::vector<std::string> Overflows();

}  // namespace label_log
