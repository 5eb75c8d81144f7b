/*
 * Saves the file size limit and the SIGXFSZ handler, and puts both back at the end.
 */
#include "support/FailingWrites.h"

#include <signal.h>
#include <sys/resource.h>

FailingWrites::FailingWrites() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldLimit_ = limit.rlim_cur;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, so an unprivileged process may raise it again.
    limit.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FailingWrites::~FailingWrites() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, oldHandler_);
}
