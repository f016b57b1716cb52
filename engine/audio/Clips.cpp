/*
 * Builds six sounds in code from noise, sines and filters, each on its first request, and hands
 * out the same shared clip after that. The three looping ones render extra samples past the loop's
 * end, which FoldIntoLoop blends into the start; the others are single hits that die away.
 * Normalise runs last, so the weights inside a sound set only its balance and the peak sets its
 * level.
 */
#include "engine/audio/Clips.h"

#include "engine/audio/ClipSynth.h"

namespace engine::Clips {
namespace {

using namespace synth;

std::shared_ptr<const AudioClip> MakeWoodCut() {
  // 44100 frames of loop and 4410 of tail.
  const int n = Frames(1.0f), fade = Frames(0.1f);
  Random noise(101);
  // The filters run side by side on the same noise, so their outputs rise and fall as one sound.
  Resonator body(820, 3.5f), grain(2300, 6);
  LowPass bed(1500);
  std::vector<float> s(static_cast<size_t>(n + fade));
  for (int i = 0; i < n + fade; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float white = noise.Range(-1.0f, 1.0f);
    // The piece's turning makes the cut chatter: 12 beats a second, whole beats per loop.
    const float chatter = 0.75f + 0.25f * std::sin(2 * kPi * 12 * t);
    s[i] = (body(white) * 2.2f + grain(white) * 0.9f + bed(white) * 0.5f) * chatter;
  }
  // The first folded sample is s[n] alone, which was rendered right after s[n - 1], so the wrap
  // continues the same signal.
  std::vector<float> loop = FoldIntoLoop(s, fade);
  Normalise(loop, 0.6f);
  return AudioClip::Create("WoodCut", std::move(loop));
}

std::shared_ptr<const AudioClip> MakeMetalCut() {
  // The loop length and the sine rates go together: at 0.9 s the 5 Hz waver would make 4.5 turns,
  // and the fold would blend two mismatched halves.
  const int n = Frames(1.0f), fade = Frames(0.1f);
  Random noise(202);
  Resonator ring1(2900, 30), ring2(4150, 40), ring3(6300, 25);
  std::vector<float> s(static_cast<size_t>(n + fade));
  for (int i = 0; i < n + fade; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float white = noise.Range(-1.0f, 1.0f);
    // A screech that wavers 5 times a second; the integer rates keep the loop seamless.
    const float screech = std::sin(2 * kPi * 3200 * t + 1.5f * std::sin(2 * kPi * 5 * t));
    s[i] = ring1(white) * 3 + ring2(white) * 2.5f + ring3(white) * 2 + white * 0.08f + screech * 0.12f;
  }
  std::vector<float> loop = FoldIntoLoop(s, fade);
  Normalise(loop, 0.5f);
  return AudioClip::Create("MetalCut", std::move(loop));
}

std::shared_ptr<const AudioClip> MakeSponge() {
  // 0.8 s holds exactly two strokes at 2.5 Hz, so the loop begins and ends at the quiet point.
  const int n = Frames(0.8f), fade = Frames(0.1f);
  Random noise(303);
  LowPass soft(900), softer(900);
  std::vector<float> s(static_cast<size_t>(n + fade));
  for (int i = 0; i < n + fade; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Two strokes per loop: louder and a little brighter mid-stroke.
    const float stroke = 0.5f - 0.5f * std::cos(2 * kPi * 2.5f * t);
    // The cutoff swings from 500 to 1400 Hz; changing it keeps the filter's stored output, so the
    // sound does not jump.
    soft.SetCutoff(500 + 900 * stroke);
    softer.SetCutoff(500 + 900 * stroke);
    // Two low-passes in a row cut the highs more steeply than one, and the 0.15 floor keeps some
    // sound between strokes.
    s[i] = softer(soft(noise.Range(-1.0f, 1.0f))) * (0.15f + 0.85f * stroke);
  }
  std::vector<float> loop = FoldIntoLoop(s, fade);
  Normalise(loop, 0.45f);
  return AudioClip::Create("Sponge", std::move(loop));
}

std::shared_ptr<const AudioClip> MakeClick() {
  const int n = Frames(0.04f);
  Random noise(404);
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // By 0.04 s the tone has decayed to exp(-6.4), about 0.002, so the clip can stop there without
    // an audible edge.
    const float tone = std::sin(2 * kPi * 1900 * t) * std::exp(-t * 160);
    const float snap = noise.Range(-1.0f, 1.0f) * std::exp(-t * 900);
    s[i] = tone * 0.8f + snap * 0.5f;
  }
  Normalise(s, 0.7f);
  return AudioClip::Create("Click", std::move(s));
}

std::shared_ptr<const AudioClip> MakeCoin() {
  const int n = Frames(0.55f), step = Frames(0.08f);
  std::vector<float> s(static_cast<size_t>(n));
  // Summed frame by frame because hz changes midway, and in double to keep rounding error small.
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const bool second = i >= step;
    const float hz = second ? 1318.5f : 987.8f;  // B5 then E6
    // Time restarts with the second note, so its attack and decay count from its own start.
    const float t = static_cast<float>(second ? i - step : i) / kRate;
    phase += 2 * kPi * hz / kRate;
    const float attack = std::min(1.0f, t / 0.002f);
    // The first note holds its level until the second replaces it; only the second decays.
    const float env = attack * (second ? std::exp(-t * 7) : 1.0f);
    s[i] = Bell(static_cast<float>(phase), 0.8f) * env;
  }
  Normalise(s, 0.7f);
  return AudioClip::Create("Coin", std::move(s));
}

std::shared_ptr<const AudioClip> MakeSuccess() {
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
  // The last note starts at 0.33 s and has 0.9 s to ring.
  const int step = Frames(0.11f), n = step * 3 + Frames(0.9f);
  std::vector<float> s(static_cast<size_t>(n), 0.0f);
  for (int k = 0; k < 4; ++k) {
    const int start = step * k;
    const float decay = k == 3 ? 3.5f : 9.0f;  // the top note rings on
    // Each note runs to the end of the clip, so later ones are added over the tails of earlier
    // ones.
    for (int i = start; i < n; ++i) {
      const float t = static_cast<float>(i - start) / kRate;
      // The 4 ms rise from zero keeps a note from starting with a click.
      const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
      s[i] += Bell(2 * kPi * notes[k] * t, 0.6f) * env;
    }
  }
  Normalise(s, 0.75f);
  return AudioClip::Create("Success", std::move(s));
}

}  // namespace

std::shared_ptr<const AudioClip> WoodCut() {
  // A local static is initialised once even if threads race to it, and its reference keeps the
  // clip alive between uses.
  static const auto clip = MakeWoodCut();
  return clip;
}
std::shared_ptr<const AudioClip> MetalCut() {
  static const auto clip = MakeMetalCut();
  return clip;
}
std::shared_ptr<const AudioClip> Sponge() {
  static const auto clip = MakeSponge();
  return clip;
}
std::shared_ptr<const AudioClip> Click() {
  static const auto clip = MakeClick();
  return clip;
}
std::shared_ptr<const AudioClip> Coin() {
  static const auto clip = MakeCoin();
  return clip;
}
std::shared_ptr<const AudioClip> Success() {
  static const auto clip = MakeSuccess();
  return clip;
}

}  // namespace engine::Clips
