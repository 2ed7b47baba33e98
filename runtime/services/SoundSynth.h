#pragma once
// Turns a small text recipe into PCM sound, so that art libraries can hold their sounds as text.
// The same recipe always gives the same samples (noise is seeded).
//
// One command per line; '#' starts a comment; options are name=value, in any order.
//
//   rate 22050        sample rate, 8000..48000 (default 22050); mono output
//   seed 7            base of the noise seeds (default 1)
//   gain 0.8          factor applied to the mix at the end, before clipping to 16 bits (default 1)
//
// Segments start at the cursor, which starts at 0 s, and move it to their end. Overlapping
// segments are added together. The sound lasts until the furthest point the cursor reached, so a
// trailing rest or silence is part of it.
//
//   tone freq=440 to=220 dur=0.2 wave=sine vol=0.5 attack=0.01 release=0.1
//        decay=0 sweep=exp vibrato=0 depth=0
//       wave: sine, square, saw, tri. The pitch glides from freq to `to` (default: no glide),
//       exponentially or with sweep=lin. vibrato (Hz) and depth (fraction of the pitch) wobble it.
//   noise dur=0.3 color=white vol=0.5 lowpass=0 highpass=0 density=1 attack= release= decay= seed=
//       color: white, pink, brown. lowpass / highpass: one-pole filters at that many Hz (0: off).
//       density below 1 keeps only that share of samples: sparse clicks, crackles.
//   silence dur=0.1
//   seq tempo=120 wave=square vol=0.3 attack=0.005 release=0.05 decay=0 gate=0.9 : C4 E4 G4*2 R E4/2
//       notes after the colon, one beat each: letter, optional # or b, octave (A4 = 440 Hz);
//       "*2" lasts two beats, "/2" half a beat; R or - is a rest. A note sounds for gate of its beat.
//
// Placement:
//   at t=0.5          moves the cursor to 0.5 s after the start of the enclosing block
//   repeat 4          plays the lines up to the matching `end` 4 times; each time starts where the
//   ...               longest segment of the previous time ended
//   end
//
// Envelope: attack rises linearly from 0, release falls linearly to 0 over the segment's last
// seconds, decay multiplies by e^(-decay * t). Defaults: vol 0.5, attack 0.005, release 0.01,
// decay 0. Limits: 120 s of sound, repeat up to 1000, blocks nested up to 8 deep.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/services/SoundData.h"

namespace rt {

class SoundSynth {
public:
    // The sound, or nothing with "line N: reason" in *error.
    static std::optional<SoundData> render(std::string_view recipe, std::string* error = nullptr);
    // The frequency of a note name such as "A4" or "C#5"; 0 when it is not a note.
    static double noteFrequency(std::string_view note);
};

}  // namespace rt
