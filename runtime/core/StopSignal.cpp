#include "runtime/core/StopSignal.h"

#include <csignal>

namespace rt {
namespace {

volatile std::sig_atomic_t arrived = 0;

void onSignal(int) { arrived = 1; }

void handle(void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

// SA_RESETHAND: the second signal finds the default action. No SA_RESTART: a wait is cut short.
void StopSignal::install() { handle(onSignal, SA_RESETHAND); }

bool StopSignal::pending() { return arrived != 0; }

void StopSignal::restoreDefault() {
    arrived = 0;
    handle(SIG_DFL, 0);
}

}  // namespace rt
