#pragma once
// SIGTERM and SIGINT as an orderly request to stop. The handler only notes the signal; the program's
// loops look at it (the runtime at every frame, a tool between its jobs) and end cleanly, writing out
// what they keep, with exit code 0. A second signal before the first was taken ends the process the
// default way at once.
namespace rt {

class StopSignal {
public:
    // Installs the handlers (again, after a signal was taken).
    static void install();
    // A stop signal has arrived.
    static bool pending();
    // A process copy made for one job of its parent dies the default way: its parent stops it.
    static void restoreDefault();
};

}  // namespace rt
