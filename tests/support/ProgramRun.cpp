/*
 * Runs a command line through the shell and gathers its two outputs by different routes: standard
 * output through the pipe, standard error through a file in a scratch folder. If the pipe cannot
 * be opened, the result keeps its defaults, with code -1.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "src/program/ScratchFolder.h"

namespace {
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

ProgramRun ProgramRun::of(const std::string& program, const std::string& arguments, const std::string& environment) {
    ProgramRun r;
    ScratchFolder folder("rats-run");
    const std::string err = folder.path() + "/stderr";
    std::string command = environment + " '" + program + "' " + arguments + " 2>'" + err + "'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    // Read only after pclose has waited for the command, so the file is complete.
    r.err = readAll(err);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}
