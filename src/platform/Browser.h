// Web pages shown in the desktop's own browser. The game embeds none: a page
// opens in the system browser, which tells nothing back, so a page counts as
// open from its start until the game window has lost the focus and got it
// back (or the game closes it itself).
#pragma once
#include <functional>
#include <string>

namespace plat {

// Starts the system browser on the address (OpenUrl: no shell). Only https
// addresses are started. True when
// the browser started; the page then counts as open.
bool OpenBrowserPage(const std::string& httpsAddress);
bool BrowserPageOpen();
// The game closes the page itself (the browser window stays the user's).
void CloseBrowserPage();
// Each change of the game window's focus; true once, when the focus came back
// after leaving while a page was open: the page counts as closed then.
bool NoteFocusForBrowserPage(bool active);

// Tests replace the start of the browser (an empty one restores it).
using BrowserLauncher = std::function<bool(const std::string& address)>;
void SetBrowserLauncher(BrowserLauncher launcher);
// Nothing open, the real launcher (tests).
void ResetBrowserPages();

}  // namespace plat
