#!/usr/bin/env python3
"""Window benchmark: the real program in a real window on a virtual X server (Xvfb), without a GPU.

For each way of drawing the window (the RENDERER setting: surface, software, gpu-frame, gpu; the
two gpu ways run OpenGL on Mesa's CPU rasteriser llvmpipe here) it plays, each in a fresh process
on a scratch store:

  menu    start-up to the first drawn main menu, then the menu at rest
  select  a click on PLAY, then the level select at rest
  change  a click on level 1: the level change, frame by frame
  level30 the recorded win of level 30 (rats --replay ... --level 30) at 30 frames a second
  play    (with --play) every recorded level 1..30 in one process, for the peak memory

and prints the process's CPU per second of wall time, the main thread's CPU time per frame
(median, 95th percentile, max, from the program's frame log: see runtime/app/FrameLog.h), the
frames that went to the screen, start-up time and peak resident memory.

    bench/window_bench.py [--program build/release/rats] [--paths surface,gpu] [--play]

Installs Xvfb and xdotool through scripts/deps.sh --window. Not run by CI: timings need a quiet
machine (run it twice and keep the lower figures when others share the cores).
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICK = os.sysconf("SC_CLK_TCK")
STAGE_SCALE = 2  # the default window (1380 x 920) shows the 690 x 460 stage at twice its size


def percentile(values, p):
    if not values:
        return 0.0
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


def frame_stats(frames):
    cpu = [f["cpu"] for f in frames]
    if not cpu:
        return "no frames"
    render = [f["render"] for f in frames]
    return "main thread per frame: median %.2f ms, p95 %.2f ms, max %.2f ms over %d frames (%d drawn; drawing median %.2f ms)" % (
        statistics.median(cpu), percentile(cpu, 95), max(cpu), len(cpu), sum(f["drawn"] for f in frames), statistics.median(render))


def read_log(path):
    frames = []
    peak = 0
    try:
        with open(path) as f:
            for line in f:
                if line.startswith("end "):
                    m = re.search(r"peak_rss_kb (\d+)", line)
                    peak = int(m.group(1)) if m else 0
                    continue
                w = line.split()
                if len(w) < 14 or w[0] != "frame":
                    continue
                fr = {"n": int(w[1]), "at": float(w[3]), "wall": float(w[5]), "cpu": float(w[7]), "drawn": int(w[9]),
                      "px": int(w[11]), "rasters": int(w[13]), "marks": re.findall(r'mark "([^"]*)"', line)}
                m = re.search(r" render ([\d.]+)", line)
                fr["render"] = float(m.group(1)) if m else 0.0
                m = re.search(r" rss (\d+) cache (\d+)", line)
                fr["rss"] = int(m.group(1)) if m else 0
                fr["cache"] = int(m.group(2)) if m else 0
                frames.append(fr)
    except FileNotFoundError:
        pass
    return frames, peak


def proc_cpu_seconds(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError):
        return 0.0


def peak_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Display:
    def __init__(self):
        self.num = next(n for n in range(61, 200) if not os.path.exists("/tmp/.X%d-lock" % n))
        self.name = ":%d" % self.num
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % self.num):
                break
            time.sleep(0.05)
        time.sleep(0.2)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Game:
    """One run of the program in the window, with its frame log."""

    def __init__(self, program, display, path, args=(), store=None):
        self.dir = tempfile.mkdtemp(prefix="rats-window-bench-")
        self.log = os.path.join(self.dir, "frames.log")
        self.display = display
        env = dict(os.environ, DISPLAY=display.name, RATS_RENDERER=path, RATS_FRAME_LOG=self.log,
                   RATS_STORE_FOLDER=store or os.path.join(self.dir, "store"), SDL_AUDIODRIVER="dummy")
        self.launched = time.time() * 1000
        self.proc = subprocess.Popen([program] + list(args), env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.window = None

    def frames(self):
        return read_log(self.log)[0]

    def wait_mark(self, text, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            for f in self.frames():
                if any(m.startswith(text) for m in f["marks"]):
                    return f
            time.sleep(0.05)
        raise RuntimeError("no mark '%s' in the frame log" % text)

    def first_drawn_after(self, text, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            seen = False
            for f in self.frames():
                seen = seen or any(m.startswith(text) for m in f["marks"])
                if seen and f["drawn"]:
                    return f
            time.sleep(0.05)
        raise RuntimeError("nothing drawn after '%s'" % text)

    def click(self, x, y):
        if not self.window:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Rats"], capture_output=True,
                                 text=True, env=dict(os.environ, DISPLAY=self.display.name), timeout=20)
            self.window = out.stdout.split()[0]
        env = dict(os.environ, DISPLAY=self.display.name)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x * STAGE_SCALE), str(y * STAGE_SCALE)], env=env)
        time.sleep(0.15)
        subprocess.run(["xdotool", "click", "1"], env=env)

    def measure_rest(self, seconds):
        """CPU share of one core and the frames over a stretch of wall time."""
        t0, c0 = time.time() * 1000, proc_cpu_seconds(self.proc.pid)
        time.sleep(seconds)
        t1, c1 = time.time() * 1000, proc_cpu_seconds(self.proc.pid)
        frames = [f for f in self.frames() if t0 <= f["at"] <= t1]
        return 100.0 * (c1 - c0) / ((t1 - t0) / 1000), frames

    def sample_cpu(self, seconds, every=0.1):
        samples = []
        end = time.time() + seconds
        while time.time() < end and self.proc.poll() is None:
            samples.append((time.time() * 1000, proc_cpu_seconds(self.proc.pid), peak_kb(self.proc.pid)))
            time.sleep(every)
        return samples

    def stop(self):
        peak = peak_kb(self.proc.pid)
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        frames, logged = read_log(self.log)
        shutil.rmtree(self.dir, ignore_errors=True)
        return max(peak, logged), frames


def cpu_between(samples, t0, t1):
    """Process CPU share over [t0, t1] from (time, cpu seconds) samples."""
    inside = [s for s in samples if t0 <= s[0] <= t1]
    if len(inside) < 2:
        return 0.0
    return 100.0 * (inside[-1][1] - inside[0][1]) / ((inside[-1][0] - inside[0][0]) / 1000)


def change_stats(frames, mark, after=45):
    """The frames of a change of screen: from the one that built it, `after` frames on."""
    idx = next((i for i, f in enumerate(frames) if any(m.startswith(mark) for m in f["marks"])), None)
    if idx is None:
        return "no '%s' mark" % mark
    span = frames[max(0, idx - 1):idx + after]
    gaps = [b["at"] - (a["at"] + a["wall"]) + b["wall"] for a, b in zip(span, span[1:])]
    longest = max(span, key=lambda f: f["wall"])
    return "longest frame %.1f ms wall (%.1f ms main thread, %.1f ms of it drawing), longest time between two frames' ends %.1f ms" % (
        longest["wall"], longest["cpu"], longest["render"], max(gaps) if gaps else 0)


def run_path(program, path, play):
    print("== renderer path: %s" % path, flush=True)
    display = Display()
    try:
        # start-up: a first launch (a new store), then a player's later start on that store
        store = tempfile.mkdtemp(prefix="rats-window-bench-store-")
        game = Game(program, display, path, store=store)
        first = game.first_drawn_after("main menu")
        startup_first = first["at"] + first["wall"] - game.launched
        time.sleep(0.5)
        game.stop()
        game = Game(program, display, path, store=store)
        first = game.first_drawn_after("main menu")
        startup = first["at"] + first["wall"] - game.launched
        print("  start-up to the first drawn main menu: %.0f ms (first launch, new store: %.0f ms)" % (startup, startup_first))
        # menu, level select, level change
        time.sleep(2)
        cpu, frames = game.measure_rest(5)
        print("  main menu at rest: %.1f%% of one core; %s" % (cpu, frame_stats(frames)))
        game.click(345, 200)  # PLAY
        game.wait_mark("level select")
        time.sleep(2)
        cpu, frames = game.measure_rest(5)
        print("  level select at rest: %.1f%% of one core; %s" % (cpu, frame_stats(frames)))
        game.click(124, 127)  # level 1
        game.wait_mark("level 1")
        time.sleep(3)
        peak, frames = game.stop()
        print("  level select -> level 1: %s" % change_stats(frames, "level 1"))
        print("  peak resident memory (menu, select, level 1): %.1f MB" % (peak / 1024))
        shutil.rmtree(store, ignore_errors=True)

        # level 30's recorded win, paced at 30 frames a second after the way there
        shots = os.path.join(ROOT, "tests/game/levels/solutions/level_30.shots")
        game = Game(program, display, path, ["--replay", shots, "--level", "30"])
        game.wait_mark("level 30")
        samples = game.sample_cpu(13)
        peak, frames = game.stop()
        idx = next(i for i, f in enumerate(frames) if "level 30" in f["marks"])
        level = frames[idx + 1:]
        with open(shots) as f:
            m = re.search(r"LEVEL_WIN after (\d+) frames", f.read())
        won = int(m.group(1)) if m else len(level)
        window = 60  # two seconds
        for name, part, offset in (("play", level[:won], 0), ("result panel", level[won:], won)):
            if len(part) <= window:
                continue
            start = max(range(len(part) - window + 1), key=lambda i: sum(f["cpu"] for f in part[i:i + window]))
            busy = part[start:start + window]
            print("  level 30 %s, busiest 2 s (frames %d-%d of the level): %.1f%% of one core; %s" % (
                name, offset + start + 1, offset + start + window,
                cpu_between(samples, busy[0]["at"], busy[-1]["at"] + busy[-1]["wall"]), frame_stats(busy)))
        print("  level 30, the whole replay: %.1f%% of one core; %s" % (
            cpu_between(samples, level[0]["at"], level[-1]["at"]) if level else 0, frame_stats(level)))
        print("  level 30, the change into it: %s" % change_stats(frames, "level 30"))
        print("  peak resident memory (level 30): %.1f MB" % (peak / 1024))

        if play:
            folder = os.path.join(ROOT, "tests/game/levels/solutions")
            game = Game(program, display, path, ["--replay", folder, "--limit", "300"])
            game.wait_mark("level 1", timeout=30)
            deadline = time.time() + 600
            peaks = []
            while time.time() < deadline and game.proc.poll() is None:
                frames = game.frames()
                if frames and any(m == "play done" for f in frames[-30:] for m in f["marks"]):
                    break
                time.sleep(0.5)
            peak, frames = game.stop()
            level_rss, level_cache = {}, {}
            current = None
            for f in frames:
                for m in f["marks"]:
                    if re.fullmatch(r"level \d+", m):
                        current = int(m.split()[1])
                if current and f["rss"]:
                    level_rss[current] = max(level_rss.get(current, 0), f["rss"])
                    level_cache[current] = max(level_cache.get(current, 0), f["cache"])
            worst = max((f for f in frames), key=lambda f: f["wall"], default=None)
            print("  whole play of levels 1-30: peak resident memory %.1f MB; resident by level (MB): %s" % (
                peak / 1024, " ".join("%d:%.0f" % (k, v / 1024) for k, v in sorted(level_rss.items()))))
            print("  whole play: raster cache by level (MB): %s" % " ".join("%d:%.0f" % (k, v / 1024) for k, v in sorted(level_cache.items())))
            changes = [change_stats(frames, "level %d" % n) for n in range(2, 31)]
            longest = max((float(re.search(r"longest frame ([\d.]+)", c).group(1)) for c in changes if c.startswith("longest")),
                          default=0)
            print("  whole play: longest frame of any level change %.1f ms; longest frame of the run %.1f ms (frame %d)" % (
                longest, worst["wall"] if worst else 0, worst["n"] if worst else 0))
    finally:
        display.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default=os.path.join(ROOT, "build/release/rats"))
    ap.add_argument("--paths", default="surface,software,gpu-frame,gpu")
    ap.add_argument("--play", action="store_true", help="also play levels 1-30 in one process")
    ap.add_argument("--no-install", action="store_true")
    a = ap.parse_args()
    if not a.no_install:
        subprocess.run([os.path.join(ROOT, "scripts/deps.sh"), "--window"], check=True)
    if not os.access(a.program, os.X_OK):
        sys.exit("no program at %s (build it: cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release)" % a.program)
    for path in a.paths.split(","):
        run_path(a.program, path.strip(), a.play)


if __name__ == "__main__":
    main()
