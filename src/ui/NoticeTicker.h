// Server notices that scroll one at a time from the right edge to the left
// across a dark band, in the field and in a room match.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameData.h"

class WordFilter;

struct NoticeLine {
    int32_t x = 0;
    std::string body;     // its length decides when the line has run out
    std::string heading;

    void Start() { x = 800; }
    void Step() { x -= 1; }
    // Out once the start is 6 pixels a byte of the body past the left edge.
    bool IsDone() const { return x < -6 * static_cast<int32_t>(body.size()); }
    void Draw() const;
};

class NoticeTicker {
public:
    virtual ~NoticeTicker() = default;
    virtual int Init() {
        Clear();
        return 0;
    }
    virtual void Clear() { lines_.clear(); }

    void Add(std::unique_ptr<NoticeLine> line);
    // One step of the first line; a line that ran out goes and the next starts.
    void Update();
    // The first line, in the field and in a room match only.
    void Draw() const;
    void Remove(const NoticeLine* line);
    void StartFirst();

    size_t Count() const { return lines_.size(); }
    const NoticeLine* First() const { return lines_.empty() ? nullptr : lines_.front().get(); }

private:
    std::list<std::unique_ptr<NoticeLine>> lines_;
};

// Queues a scrolling notice when the filter allows its body; false when not.
bool AddScrollingNotice(NoticeTicker& ticker, const WordFilter& filter, std::string_view heading,
                        std::string_view body);

// The registry's ticker in the frame's common update and draw.
void UpdateNoticeTicker();
void DrawNoticeTicker();

// The registry's notice ticker (null until the start-up makes it).
