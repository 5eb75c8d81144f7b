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

// A box (UTF-8 text, one line to each line feed) in a small window of its
// own, as the system box would show it: MB_OK, MB_OKCANCEL or MB_YESNO
// (others show OK). Return answers the first button, Escape the last, a
// click the one clicked; a question also answers Y and N. Closing the window, or a quit signal,
// gives DefaultAnswer. 0 when no window or font can be had.
int ShowBoxInWindow(const std::string& textUtf8, const std::string& captionUtf8, int buttons);
// The yes/no question: Y, Return or Yes answer IDYES; N, Escape, No or
// closing the window IDNO.
int AskYesNoInWindow(const std::string& textUtf8, const std::string& captionUtf8);

// Tests: every box goes to the hook, whose result is the answer; an empty
// hook shows the boxes again.
void SetMessageBoxHook(std::function<int(const MessageBoxCall&)> hook);

}  // namespace plat
