// The system message box used before the game's own box can be drawn. Texts are
// CP949. Where no box can be shown (no display), the text goes to standard error
// and the default answer is taken; tests can record the boxes instead.
#pragma once
#include <functional>
#include <string>

#include "platform/WinTypes.h"

namespace plat {

struct MessageBoxCall {
    std::string text;     // CP949
    std::string caption;  // CP949
    int buttons = 0;      // MB_OK, MB_YESNO, ..., with MB_ICONSTOP or-ed on
};

// Shows the box and returns IDOK, IDYES, IDNO, ... MB_ICONSTOP marks an error.
int SystemMessageBox(const std::string& text, const std::string& caption, int buttons);

// The answer taken when no box can be shown: OK, or No for a question.
int DefaultAnswer(int buttons);

// A yes/no question (UTF-8) in a small window of its own, as the system box
// would ask it: Y, Return or a click on Yes answer IDYES; N, Escape, a click
// on No or closing the window IDNO. 0 when no window or font can be had.
int AskYesNoInWindow(const std::string& textUtf8, const std::string& captionUtf8);

// Tests: every box goes to the hook, whose result is the answer; an empty
// hook shows the boxes again.
void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook);

}  // namespace plat
