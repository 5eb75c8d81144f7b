/*
 * Queues notices and scrolls the front one by a pixel per update. AddScrollingNotice appends a
 * line once the filter allows its body, and the two free functions at the end pass the frame's
 * update and draw to the registry's ticker, if there is one. Scrolling goes on in every game
 * state, while drawing is limited to two.
 */
#include "ui/NoticeTicker.h"

#include "core/GameState.h"
#include "core/GameData.h"
#include "ui/WordFilter.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"

namespace {
constexpr int kTextY = 512;
}  // namespace

void NoticeLine::Draw() const {
    TintBox(0, 510, 800, 525, 60, 60, 60);
    // server text: drawn as it stands, never as a format
    DrawTextRun(x, kTextY, g_FontBold16A, body, 0xFFD4B2, true, 0);
    // Drawn after the body and from the same x, so the heading lies over the body's first
    // characters.
    DrawTextRun(x, kTextY, g_FontBold16A, heading, 0x00FFFF, true, 0);
}

void NoticeTicker::Add(std::unique_ptr<NoticeLine> line) {
    if (line) lines_.push_back(std::move(line));
}

void NoticeTicker::Update() {
    if (lines_.empty()) return;
    NoticeLine* first = lines_.front().get();
    // A body of 50 bytes is done below x = -300, which is 1101 steps after the start at 800.
    // Remove frees the line, so first must not be used after it.
    if (first->IsDone()) {
        Remove(first);
        StartFirst();
    } else {
        first->Step();
    }
}

void NoticeTicker::Draw() const {
    if (GAME_SUN != kStateZone && GAME_SUN != kStateMatch) return;
    if (const NoticeLine* first = First()) first->Draw();
}

void NoticeTicker::Remove(const NoticeLine* line) {
    lines_.remove_if([line](const std::unique_ptr<NoticeLine>& l) { return l.get() == line; });
}

void NoticeTicker::StartFirst() {
    if (!lines_.empty()) lines_.front()->Start();
}

bool AddScrollingNotice(NoticeTicker& ticker, const WordFilter& filter, std::string_view heading,
                        std::string_view body) {
    if (!filter.IsAllowed(body)) return false;
    auto line = std::make_unique<NoticeLine>();
    line->heading.assign(heading);
    line->body.assign(body);
    line->Start();
    ticker.Add(std::move(line));
    return true;
}

void UpdateNoticeTicker() {
    if (NoticeTicker* t = GameData::Instance()->GetNoticeTicker()) t->Update();
}

void DrawNoticeTicker() {
    if (NoticeTicker* t = GameData::Instance()->GetNoticeTicker()) t->Draw();
}

