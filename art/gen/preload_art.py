#!/usr/bin/env python3
"""Writes art/preload.xml: the preload screen "preLoader" (logo, version, progress bar and its
percentage, the start button) and its two idle figures, rats that peek out of their holes now and
then: the screens' idle figure, driven by a ticker with the preload screen's own waits and chances.
The screen is built at start-up and prepared, never shown.

Run from anywhere: python3 art/gen/preload_art.py. The output is committed; edit the art here.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import FRAME_DARK, INK, OUT, idle_figure, rat_head  # noqa: E402


def idle_ticker(name, threshold):
    """Drives an idle figure's wait: counts frames on its parent and, once the wait is over (the
    count past the pause), starts the rise or the fall by chance. A small generator of its own
    stands in for a random number, and it is drawn only once the wait is over."""
    rnd = "seed = (seed * 16807) % 2147483647;"
    script = (
        "if (armed == 1) {"
        "parent.timeWait += 1;"
        "if (parent.timeWait > parent.pauseW) {"
        "  if (seed == 0) seed = 1 + parent.x * 131 + parent.y * 17;"
        f"  {rnd}"
        f"  if (seed / 2147483647 > {threshold}) {{"
        f"    {rnd}"
        "    if (parent.up == 0) { parent.gotoAndPlay(\"start\"); parent.pauseW = 10 + seed % 40; }"
        "    else { parent.gotoAndPlay(\"down\"); parent.pauseW = 200 + seed % 150; }"
        "    parent.up = 1 - parent.up; parent.timeWait = 0;"
        "  }"
        "}}")
    return (f'  <clip name="{name}" frames="2">\n'
            f'    <script frame="1">{script}</script>\n    <script frame="2">{script}</script>\n  </clip>\n')


def preload():
    return f'''<library name="preload">
  <!-- The preload screen: logo, version, a progress bar and its percentage, and two rats peeking
       out of their holes. Built at start-up and prepared, never shown. Written by
       art/gen/preload_art.py. -->
  <clip name="preLoader">
    <shape fill="linear(0 0 0 460, #f6ead2 0, #e8d3ad 1)">
      <rect x="0" y="0" w="690" h="460"/>
    </shape>
    <shape fill="#c8894a"><rect x="0" y="420" w="690" h="40"/></shape>
    <place use="preload_idle_1" name="idle1" x="120" y="420"/>
    <place use="preload_idle_2" name="idle2" x="570" y="420"/>
    <place use="preloader_logo" name="logo" x="345" y="150"/>
    <place use="preloader_bar" name="pr" x="195" y="300"/>
    <text name="percentText" x="295" y="326" width="100" height="22" size="16" color="{INK}" bold="1" align="center">0%</text>
    <text name="version" x="600" y="432" width="80" height="20" size="12" color="#f6ead2" align="right">v0</text>
    <place use="preloader_start" name="start" x="345" y="390"/>
  </clip>

  <!-- The sponsor's logo plate. -->
  <clip name="preloader_logo">
    <shape fill="#d9b98a" stroke="{OUT}" stroke-width="2"><rect x="-130" y="-45" w="260" h="90" r="14"/></shape>
    <shape fill="#f6ead2"><rect x="-120" y="-36" w="240" h="72" r="10"/></shape>
    <text x="-120" y="-20" width="240" height="40" size="28" color="{INK}" bold="1" align="center" kind="static">RATS</text>
  </clip>

  <!-- The progress bar: frame n shows n of 100 parts filled. -->
  <clip name="preloader_bar" frames="100">
    <shape fill="#f6ead2" stroke="{FRAME_DARK}" stroke-width="2"><rect x="0" y="0" w="300" h="18" r="9"/></shape>
    <layer name="fill">
      <key frame="1" name="fill" x="3" y="3" scaleX="0.01" tween="1">
        <shape fill="#f2a03d"><rect x="0" y="0" w="294" h="12" r="6"/></shape>
      </key>
      <key frame="100" continue="1" scaleX="1"/>
    </layer>
  </clip>

  <!-- The play button shown when loading has finished. -->
  <clip name="preloader_start">
    <shape fill="#f2a03d" stroke="{FRAME_DARK}" stroke-width="2"><rect x="-60" y="-18" w="120" h="36" r="10"/></shape>
    <text x="-60" y="-11" width="120" height="24" size="16" color="#ffffff" bold="1" align="center" kind="static">PLAY</text>
  </clip>

  <!-- The idle figures: the first waits 50 frames and then rises with a chance of 2 in 100 a
       frame, the second waits 100 frames, 1.5 in 100. Up, a rat stays 10 to 49 frames; down, 200
       to 349. -->
  <clip name="preload_rat">
    {rat_head(1.0)}
  </clip>
{idle_ticker("preload_tick_1", 0.98)}{idle_ticker("preload_tick_2", 0.985)}{idle_figure("preload_idle_1", "preload_tick_1", "preload_rat", 50)}{idle_figure("preload_idle_2", "preload_tick_2", "preload_rat", 100)}</library>
'''


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(os.path.dirname(here), "preload.xml"), "w", encoding="utf-8") as f:
        f.write(preload())


if __name__ == "__main__":
    main()
