#include "platform/QuitSignal.h"

#include <SDL.h>
#include <signal.h>

namespace plat {
namespace {

volatile sig_atomic_t g_signalled = 0;
volatile sig_atomic_t g_unreachableBox = 0;

void HandleQuitSignal(int signal) {
    g_signalled = 1;
    if (g_unreachableBox) {
        // nothing of ours runs until that box is answered: the signal's own action
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

}  // namespace

void InstallQuitSignals() {
    // SDL's handlers would turn the signal into an event that only the main loop reads
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action{};
    action.sa_handler = &HandleQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGINT, SIGTERM};
    for (int signal : signals) ::sigaction(signal, &action, nullptr);
}

bool QuitSignalled() { return g_signalled != 0; }

void SetUnreachableBoxOpen(bool open) { g_unreachableBox = open ? 1 : 0; }

}  // namespace plat
