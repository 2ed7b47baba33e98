#pragma once
// Runs the shipped program (or another built tool) as a player or a script would, and keeps what it
// printed and how it ended.
#include <string>

struct ProgramRun {
    std::string out;   // standard output
    std::string err;   // standard error
    int code = -1;     // exit code; -1 when it did not exit normally
    int signal = 0;    // the signal that ended it, if one did

    // `arguments` are passed through the shell as written; `environment` is put before the command
    // ("NAME=value ...").
    static ProgramRun of(const std::string& program, const std::string& arguments, const std::string& environment = "");
    // The game itself.
    static ProgramRun game(const std::string& arguments, const std::string& environment = "") {
        return of(RATS_PROGRAM, arguments, environment);
    }
};
