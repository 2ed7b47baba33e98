#pragma once
// One line per frame of a run, for the window benchmark: when the frame started (wall clock, so a
// script that launched the program can tell the start-up time), how long it took on the wall and
// in the main thread's own CPU time, whether a picture went to the screen, what the renderer did,
// and the marks the program made (what it shows from then on). The last line holds the peak
// resident memory. Written only when the FRAME_LOG setting names a file.
//
//   frame 12 at 1767000000123.456 wall 3.210 cpu 3.050 drawn 1 px 40320 rasters 3 render 1.200 rss 150000 cache 30000 mark "main menu"
//
// (render: the wall time of drawing the window, within the frame's wall time; rss, and the raster
// cache's size, in kilobytes, every 30th frame)
//   end peak_rss_kb 160000 frames 900
#include <cstdint>
#include <cstdio>
#include <string>

namespace rt {

class FrameLog {
public:
    // Opens the file of the FRAME_LOG setting; inactive when it is empty or cannot be written.
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool active() const { return file_ != nullptr; }
    void beginFrame();
    // drawn: a picture went to the screen; pixels: how many device pixels were composed again.
    void endFrame(bool drawn, std::uint64_t pixels, std::uint64_t rasterisations, double renderMs, std::size_t cacheBytes);

    // Monotonic wall clock and thread CPU time of the calling thread, in milliseconds.
    static double wallMs();
    static double threadCpuMs();
    // Resident memory now and at its peak, in kilobytes (0 when unknown).
    static long residentKb();
    static long peakResidentKb();

private:
    std::FILE* file_ = nullptr;
    std::uint64_t frame_ = 0;
    double wallStart_ = 0, cpuStart_ = 0, realStart_ = 0;
};

}  // namespace rt
