// The one modal message box drawn over every screen, and the queue of short
// system messages shown one at a time near the top.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameData.h"
#include "media/TextDraw.h"
#include "ui/MessageBoxState.h"

struct ImageButton;

// The wait after a pick-up refused for a full bag.
inline constexpr int kFullBagBoxDelay = 10;

// The box: frame 2 of the interface sheet; its OK button uses frames 0, 1
// and 2 (normal, hover, pressed) of the button sheet.
inline constexpr int kMessageBoxX = 243, kMessageBoxY = 182;
inline constexpr int kMessageBoxPanelFrame = 2;
inline constexpr int kMessageBoxOkX = 446, kMessageBoxOkY = 385;
inline constexpr int kOkButtonFrame = 0;

// The box's OK button, placed at start-up.
ImageButton& MessageBoxOkButton();

// Opens the box with the text as it stands (never a format): closable, a
// countdown of 140 steps, mode 0. Callers set more fields afterwards.
void ShowMessageBox(std::string_view text);
void OpenMessageBox(std::string_view text);
// The same with a program-written format and its arguments.
template <class... A>
void ShowMessageBoxF(std::string_view format, const A&... args) {
    ShowMessageBox(FormatText(format, args...));
}

void UpdateMessageBox();
void DrawMessageBox();
// Runs the action of a mode (the box's own closing does this); the network
// actions of modes 2 to 6 go through their hooks.
void RunMessageBoxMode(int mode);


class SystemMessage {
public:
    void Set(std::string_view text, int frames);
    void Tick();
    void Draw() const;
    bool active = false;
    int frames = 0;
    std::string text;
};

class SystemMessageList {
public:
    virtual ~SystemMessageList() = default;
    virtual int Init() { return 0; }
    virtual int Clear();
    void Add(std::unique_ptr<SystemMessage> message);
    void Remove(const SystemMessage* message);
    void Update();
    void Draw() const;
    size_t Count() const { return messages_.size(); }
    const SystemMessage* First() const { return messages_.empty() ? nullptr : messages_.front().get(); }

private:
    std::list<std::unique_ptr<SystemMessage>> messages_;
};

// The list the frame updates and draws (the registry's member).
SystemMessageList& GetSystemMessageList();
void ShowSystemMessage(std::string_view text, int frames);

// The registry's system messages (null until the start-up makes them).
