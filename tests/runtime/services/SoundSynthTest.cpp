/*
 * Renders small text recipes with SoundSynth and measures the resulting samples: their number
 * gives the length, sign changes the pitch, and peaks the volume or silence. Since the samples are
 * computed and not played, no audio device is needed. Recipes expected to work go through the
 * local render helper, while the tests for mistakes call SoundSynth directly and inspect the error
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <string>

#include "runtime/services/SoundSynth.h"

using rt::SoundData;
using rt::SoundSynth;

namespace {

// A failed render is recorded with its error and recipe, then an empty sound is returned, so the
// calling test goes on instead of reading an empty optional.
SoundData render(const std::string& recipe) {
    std::string error;
    auto d = SoundSynth::render(recipe, &error);
    EXPECT_TRUE(d.has_value()) << error << "\n" << recipe;
    return d ? *d : SoundData{};
}

// Largest absolute sample in [from, to) seconds.
int peak(const SoundData& d, double from, double to) {
    int p = 0;
    // Times become sample indexes: at 8000 Hz, 0.25 s is index 2000. This fits one-channel sound,
    // where samples and frames are the same. A range past the end is cut off at the last sample.
    auto a = static_cast<std::size_t>(from * d.sampleRate), b = static_cast<std::size_t>(to * d.sampleRate);
    for (std::size_t i = a; i < b && i < d.samples.size(); ++i) p = std::max(p, std::abs(static_cast<int>(d.samples[i])));
    return p;
}

// Zero counts as positive, so a sample of exactly 0 between a positive and a negative one adds no
// extra change. A plain wave changes sign twice a cycle.
int signChanges(const SoundData& d) {
    int n = 0;
    for (std::size_t i = 1; i < d.samples.size(); ++i)
        if ((d.samples[i - 1] < 0) != (d.samples[i] < 0)) ++n;
    return n;
}

}  // namespace

TEST(SoundSynth, ToneHasItsLengthPitchAndVolume) {
    SoundData d = render("rate 8000\ntone freq=500 dur=0.25 wave=square vol=0.5 attack=0 release=0");
    EXPECT_EQ(d.sampleRate, 8000);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.samples.size(), 2000u);
    // 500 Hz for 0.25 s is 125 cycles, so about 250 changes; the margin covers the edges of the
    // tone.
    EXPECT_NEAR(signChanges(d), 2 * 500 * 0.25, 2);
    EXPECT_EQ(peak(d, 0, 0.25), 16384);  // 0.5 of full scale, rounded

    for (const char* wave : {"sine", "saw", "tri"}) {
        SoundData w = render(std::string("tone freq=200 dur=0.5 attack=0 release=0 vol=1 wave=") + wave);
        // 200 Hz for 0.5 s is 100 cycles and so 200 changes, whatever the wave's shape.
        EXPECT_NEAR(signChanges(w), 200, 3) << wave;
        EXPECT_GT(peak(w, 0, 0.5), 32000) << wave;
    }
}

TEST(SoundSynth, GlideEnvelopeAndClipping) {
    // A falling glide crosses zero less often in its second half.
    SoundData glide = render("rate 22050\ntone freq=2000 to=200 dur=1 attack=0 release=0");
    SoundData firstHalf = glide, secondHalf = glide;
    firstHalf.samples.resize(glide.samples.size() / 2);
    secondHalf.samples.erase(secondHalf.samples.begin(), secondHalf.samples.begin() + glide.samples.size() / 2);
    // Even a straight fall from 2000 to 200 Hz averages 1550 Hz in the first half and 650 Hz in
    // the second, a ratio of about 2.4.
    EXPECT_GT(signChanges(firstHalf), 2 * signChanges(secondHalf));

    SoundData faded = render("tone freq=300 dur=1 attack=0.5 release=0.25 vol=1");
    // A straight attack of 0.5 s has reached a tenth after 0.05 s, about 3277. Likewise the last
    // 0.004 s of a 0.25 s release stay below about 530.
    EXPECT_LT(peak(faded, 0, 0.05), 4000);
    EXPECT_GT(peak(faded, 0.5, 0.7), 32000);
    EXPECT_LT(peak(faded, 0.996, 1.0), 1000);

    SoundData decayed = render("tone freq=300 dur=1 decay=10 attack=0 vol=1");
    EXPECT_LT(peak(decayed, 0.5, 0.6), peak(decayed, 0, 0.1) / 20);

    // Louder than full scale is clipped, never wrapped around.
    SoundData loud = render("tone freq=100 dur=0.2 vol=1\ngain 3");
    EXPECT_GE(peak(loud, 0, 0.2), 32767);
    // A clipped sine stays flat at the top instead of wrapping to the other side.
    std::size_t atTop = 0;
    for (std::int16_t s : loud.samples) atTop += s == 32767;
    // At three times full scale, a sine lies above the limit wherever it exceeds a third of its
    // height, about 39% of each cycle. A quarter leaves room for the fades at the ends.
    EXPECT_GT(atTop, loud.samples.size() / 4);
}

TEST(SoundSynth, SegmentsFollowEachOtherAndAtMixesAtAnOffset) {
    SoundData d = render("rate 8000\n"
                         "tone freq=400 dur=0.1 release=0\n"
                         "silence dur=0.2\n"
                         "tone freq=400 dur=0.1 release=0\n"
                         "at t=0.05\n"
                         "noise dur=0.1 vol=0.2\n");
    EXPECT_EQ(d.samples.size(), 3200u);  // 0.4 s: the noise ends inside the first 0.15 s
    EXPECT_GT(peak(d, 0, 0.1), 0);
    // The noise covers 0.05 to 0.15 s and the second tone starts at 0.3 s, so only the silence is
    // measured here.
    EXPECT_EQ(peak(d, 0.16, 0.3), 0);
    EXPECT_GT(peak(d, 0.3, 0.4), 0);

    SoundData later = render("at t=1.5\ntone dur=0.5");
    // Starting after the current end lengthens the sound: 1.5 s of silence plus a 0.5 s tone, at
    // the default rate of 22050.
    EXPECT_EQ(later.samples.size(), static_cast<std::size_t>(2 * 22050));
    EXPECT_EQ(peak(later, 0, 1.5), 0);
}

TEST(SoundSynth, RepeatPlaysItsBlockBackToBack) {
    SoundData d = render("rate 8000\nrepeat 3\n  tone dur=0.1 release=0\n  silence dur=0.05\nend\ntone dur=0.1");
    // Three rounds of 0.15 s and a last tone of 0.1 s make 0.55 s, or 4400 samples.
    EXPECT_EQ(d.samples.size(), static_cast<std::size_t>(8000 * 0.55));
    // Inside a repeat, at is counted from the start of each round.
    SoundData layered = render("rate 8000\nrepeat 2\n  tone dur=0.3\n  at t=0.1\n  noise dur=0.1\nend");
    // A round lasts as long as its longest layer: the noise ends at 0.2 s, within the 0.3 s tone,
    // so two rounds take 0.6 s.
    EXPECT_EQ(layered.samples.size(), static_cast<std::size_t>(8000 * 0.6));
    SoundData nested = render("rate 8000\nrepeat 2\nrepeat 3\ntone dur=0.01\nend\nsilence dur=0.02\nend");
    // The inner block gives 0.03 s and the silence 0.02 s; twice that is 0.1 s.
    EXPECT_EQ(nested.samples.size(), static_cast<std::size_t>(8000 * 0.1));
}

TEST(SoundSynth, SeqPlaysNotesOnTheBeat) {
    EXPECT_NEAR(SoundSynth::noteFrequency("A4"), 440, 1e-9);
    EXPECT_NEAR(SoundSynth::noteFrequency("A5"), 880, 1e-9);
    EXPECT_NEAR(SoundSynth::noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(SoundSynth::noteFrequency("C#4"), SoundSynth::noteFrequency("Db4"));
    // A frequency of 0 marks a text that is no note: the letter, a single octave digit and their
    // order all matter.
    for (const char* bad : {"H4", "C", "C10", "4C", "C#", ""}) EXPECT_EQ(SoundSynth::noteFrequency(bad), 0) << bad;

    // 120 beats a minute: half a second a beat; R rests; *2 and /2 change the length.
    SoundData d = render("rate 8000\nseq tempo=120 gate=1 release=0 : C4 R E4*2 G4/2");
    // The beats are 1 + 1 + 2 + 0.5 = 4.5, and half a second each gives 2.25 s.
    EXPECT_EQ(d.samples.size(), static_cast<std::size_t>(8000 * 2.25));
    EXPECT_GT(peak(d, 0, 0.5), 0);
    EXPECT_EQ(peak(d, 0.5, 1.0), 0);
    EXPECT_GT(peak(d, 1.0, 2.0), 0);
}

TEST(SoundSynth, NoiseIsSeededFilteredAndCanBeSparse) {
    std::string recipe = "noise dur=0.5 color=pink\nnoise dur=0.2 color=brown lowpass=800";
    // Without a seed in the recipe, the noise is still the same on every render. Both the seed
    // command and a noise's own seed option change it.
    EXPECT_EQ(render(recipe).samples, render(recipe).samples);
    EXPECT_NE(render(recipe).samples, render("seed 2\n" + recipe).samples);
    EXPECT_NE(render("noise dur=0.2 seed=5").samples, render("noise dur=0.2 seed=6").samples);

    // Sums the steps between neighbouring samples. A low-pass filter removes fast changes, so the
    // sum falls even where the peaks stay high.
    auto roughness = [](const SoundData& d) {
        double sum = 0;
        for (std::size_t i = 1; i < d.samples.size(); ++i) sum += std::abs(d.samples[i] - d.samples[i - 1]);
        return sum;
    };
    EXPECT_LT(roughness(render("noise dur=0.5 lowpass=300")), roughness(render("noise dur=0.5")) / 4);
    SoundData hp = render("noise dur=0.5 color=brown highpass=3000");
    EXPECT_LT(peak(hp, 0.1, 0.5), peak(render("noise dur=0.5 color=brown"), 0.1, 0.5));

    SoundData crackle = render("noise dur=1 density=0.01 vol=1 attack=0 release=0");
    std::size_t silent = 0;
    for (std::int16_t s : crackle.samples) silent += s == 0;
    // A density of 0.01 leaves about 220 of 22050 samples sounding. The wide 95% bound allows for
    // chance, and the next check rules out complete silence.
    EXPECT_GT(silent, crackle.samples.size() * 95 / 100);
    EXPECT_LT(silent, crackle.samples.size());
}

TEST(SoundSynth, EmptyAndCommentOnlyRecipesGiveNoSamples) {
    EXPECT_TRUE(render("").samples.empty());
    EXPECT_TRUE(render("# nothing\n\n   # at all\n").samples.empty());
}

TEST(SoundSynth, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* recipe;
        const char* error;
    };
    // Each error is a fragment to be found in the message, not the full text. Lengths are counted
    // with repeats unrolled, so 1000 rounds of one second exceed the limit of 120 s.
    const Case cases[] = {
        {"tone dur=0.1\nbeep", "line 2: unknown command 'beep'"},
        {"tone durr=0.1", "line 1: unknown option 'durr' for tone"},
        {"tone dur=fast", "line 1: dur must be a number"},
        {"tone dur=-1", "line 1: dur must be a number"},
        {"tone freq=440 freq=220", "line 1: option 'freq' given twice"},
        {"tone wave=noise", "line 1: wave must be"},
        {"noise color=blue", "line 1: color must be"},
        {"tone freq=20000", "line 1: freq must be"},  // above the Nyquist frequency of 22050 Hz
        {"rate 100", "line 1: rate must be"},
        {"rate", "line 1: rate takes one number"},
        {"\nend", "line 2: end without repeat"},
        {"repeat 2\ntone dur=0.1", "a repeat has no end"},
        {"repeat 1001\nend", "line 1: repeat needs a whole count"},
        {"repeat 1.5\nend", "line 1: repeat needs a whole count"},
        {"silence dur=100\ntone dur=30", "line 2: the sound would be longer than 120 s"},
        {"repeat 1000\nsilence dur=1\nend", "longer than 120 s"},
        {"seq : C4 X9", "line 1: not a note: 'X9'"},
        {"seq : C4*0", "line 1: bad note length"},
        {"tone : C4", "line 1: only seq takes notes"},
        {"tone 440", "line 1: unexpected '440'"},
        {"repeat 2\nrepeat 2\nrepeat 2\nrepeat 2\nrepeat 2\nrepeat 2\nrepeat 2\nrepeat 2\nrepeat 2\ntone\n"
         "end\nend\nend\nend\nend\nend\nend\nend\nend",
         "nested deeper than 8"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundSynth::render(c.recipe, &error).has_value()) << c.recipe;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.recipe << " -> " << error;
    }
}

TEST(SoundSynth, HeavyStackingIsRefusedRatherThanRenderedForever) {
    std::string recipe = "rate 48000\n";
    // Each "at t=0" stacks another layer on the start, so the result is only 100 s long and passes
    // the length limit. The work is 400 s at 48000 Hz, 19.2 million samples, which needs a limit
    // of its own.
    for (int i = 0; i < 4; ++i) recipe += "at t=0\nsilence dur=100\n";
    std::string error;
    EXPECT_FALSE(SoundSynth::render(recipe, &error).has_value());
    EXPECT_NE(error.find("too much sound"), std::string::npos) << error;
}

// The examples of the recipe documentation must keep working as the language changes.
TEST(SoundSynth, TheDocumentedExamplesRender) {
    std::ifstream in(std::string(RATS_SOURCE_DIR) + "/art/SOUND_FORMAT.md");
    ASSERT_TRUE(in) << "art/SOUND_FORMAT.md";
    std::vector<std::string> examples;
    std::string line, current;
    bool inExamples = false;
    while (std::getline(in, line)) {
        // Collecting starts at the exact heading "## Examples" and stops at the next heading of
        // that level.
        if (line.rfind("## ", 0) == 0) inExamples = line == "## Examples";
        if (!inExamples) continue;
        if (line.rfind("    ", 0) == 0) {
            // A run of lines indented by four spaces forms one recipe; the first other line, even
            // a blank one, ends it.
            current += line.substr(4) + "\n";
        } else if (!current.empty()) {
            examples.push_back(current);
            current.clear();
        }
    }
    // The last recipe may be ended by a heading or the end of the file, neither of which stores it
    // in the loop.
    if (!current.empty()) examples.push_back(current);
    ASSERT_EQ(examples.size(), 8u);
    for (const std::string& recipe : examples) {
        SoundData d = render(recipe);
        EXPECT_FALSE(d.samples.empty()) << recipe;
        EXPECT_GT(peak(d, 0, 120), 1000) << recipe;
    }
    // The tune lasts its 64 beats at 128 a minute: 30 s.
    EXPECT_NEAR(render(examples.back()).durationMs(), 30000, 1);
}
