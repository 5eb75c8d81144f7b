/*
 * Records the texts drawn in a frame and reports those that overflow. Note stores each text with
 * the innermost panel and the roaming flag in force at that moment, EndFrame turns the collected
 * list into the last frame's, and Overflows reads only that one.
 */
#include "media/LabelLog.h"

#include <cstdlib>
#include <optional>

#include "media/Display.h"
#include "platform/TextCodec.h"

namespace label_log {
namespace {

struct Label {
    Box ink;
    std::string text;
    std::optional<Box> panel;
    bool roaming;
};

struct Log {
    std::optional<bool> on;
    std::vector<Box> panels;
    // A count and not a flag, so that nested Roaming scopes work.
    int roaming = 0;
    std::vector<Label> current, last;
};

Log& TheLog() {
    static Log log;
    return log;
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

bool Enabled() {
    Log& log = TheLog();
    // An earlier SetEnabled fills on, and the environment is then not consulted.
    if (!log.on) log.on = std::getenv("TB_LABEL_LOG") != nullptr;
    return *log.on;
}

void SetEnabled(bool on) {
    Log& log = TheLog();
    log.on = on;
    log.current.clear();
    log.last.clear();
}

void Note(const Box& ink, std::string_view text) {
    if (!Enabled() || ink.left >= ink.right || ink.top >= ink.bottom) return;
    Log& log = TheLog();
    std::optional<Box> panel;
    if (!log.panels.empty()) panel = log.panels.back();
    log.current.push_back(Label{ink, std::string(text), panel, log.roaming > 0});
}

// Pushed even while the log is off, so every destructor finds its entry to pop.
Panel::Panel(const Box& box) { TheLog().panels.push_back(box); }
Panel::~Panel() { TheLog().panels.pop_back(); }
Roaming::Roaming() { ++TheLog().roaming; }
Roaming::~Roaming() { --TheLog().roaming; }

void EndFrame() {
    Log& log = TheLog();
    if (!Enabled()) return;
    // The swap hands the old list's storage to the next frame.
    log.last.swap(log.current);
    log.current.clear();
}

std::vector<std::string> Overflows() {
    std::vector<std::string> out;
    const Box screen{0, 0, g_ScreenWidth, g_ScreenHeight};
    for (const Label& l : TheLog().last) {
        std::string what;
        // The panel test comes first and holds for roaming texts too; roaming only excuses leaving
        // the screen.
        if (l.panel && !Inside(l.ink, *l.panel))
            what = "past its panel " + Describe(*l.panel);
        else if (!l.roaming && !Inside(l.ink, screen))
            what = "past the screen";
        if (what.empty()) continue;
        out.push_back("\"" + plat::Cp949ToUtf8(l.text) + "\" at " + Describe(l.ink) + " " + what);
    }
    return out;
}

}  // namespace label_log
