/*
 * Writes a text record of each frame's cost to a file, and does nothing when no file was opened.
 * Runtime::step calls beginFrame, runs the frame and then calls endFrame, which subtracts the
 * start readings kept in the object. The two must therefore come in pairs and on one thread, since
 * the CPU clock counts only the calling thread.
 */
#include "runtime/app/FrameLog.h"

#include <time.h>

#include <cstring>

#include "runtime/core/Profile.h"
#include "runtime/services/Settings.h"

namespace rt {
namespace {

double clockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The field name includes its colon and must start the line. atol skips the blanks after it and
// stops at the unit, so "VmRSS:   150000 kB" gives 150000.
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) {
            kb = std::atol(line + n);
            break;
        }
    std::fclose(f);
    return kb;
}

}  // namespace

FrameLog::FrameLog() {
    std::string path = Settings::get(Settings::FRAME_LOG);
    if (!path.empty()) file_ = std::fopen(path.c_str(), "w");
}

FrameLog::~FrameLog() {
    if (!file_) return;
    std::fprintf(file_, "end peak_rss_kb %ld frames %llu\n", peakResidentKb(), static_cast<unsigned long long>(frame_));
    std::fclose(file_);
}

double FrameLog::wallMs() { return clockMs(CLOCK_MONOTONIC); }
double FrameLog::threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }
long FrameLog::residentKb() { return statusKb("VmRSS:"); }
long FrameLog::peakResidentKb() { return statusKb("VmHWM:"); }

void FrameLog::beginFrame() {
    if (!file_) return;
    // The real-time clock only stamps the line. Durations come from the monotonic clock, which
    // setting the system time does not move.
    realStart_ = clockMs(CLOCK_REALTIME);
    wallStart_ = clockMs(CLOCK_MONOTONIC);
    cpuStart_ = threadCpuMs();
}

void FrameLog::endFrame(bool drawn, std::uint64_t pixels, std::uint64_t rasterisations, double renderMs, std::size_t cacheBytes) {
    if (!file_) return;
    double cpu = threadCpuMs() - cpuStart_, wall = clockMs(CLOCK_MONOTONIC) - wallStart_;
    // The count goes up here, before the test below, so the first frame is 1 and memory is read on
    // frames 1, 31, 61.
    std::fprintf(file_, "frame %llu at %.3f wall %.3f cpu %.3f drawn %d px %llu rasters %llu render %.3f", static_cast<unsigned long long>(++frame_),
                 realStart_, wall, cpu, drawn ? 1 : 0, static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(rasterisations), renderMs);
    // Memory is read every 30th frame: reading /proc costs more than a small frame.
    if (frame_ % 30 == 1) std::fprintf(file_, " rss %ld cache %zu", residentKb(), cacheBytes / 1024);
    for (const std::string& m : Profile::takeMarks()) std::fprintf(file_, " mark \"%s\"", m.c_str());
    std::fputc('\n', file_);
    std::fflush(file_);  // a benchmark reads the log while the program runs
}

}  // namespace rt
