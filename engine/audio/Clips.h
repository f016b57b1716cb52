#pragma once
// The game's sounds, synthesised in code on first use (no sound files to ship) and
// shared. The same every run: their noise comes from fixed seeds.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::Clips {

// The chisel in wood: resonant, grainy noise with a slow chatter. Loops seamlessly.
std::shared_ptr<const AudioClip> WoodCut();
// The chisel on a metal piece: bright ringing partials and a screech. Loops seamlessly.
std::shared_ptr<const AudioClip> MetalCut();
// Sanding with the sponge: a soft swish that swells twice per loop. Loops seamlessly.
std::shared_ptr<const AudioClip> Sponge();
// A short interface tick.
std::shared_ptr<const AudioClip> Click();
// Money: a bright two-note chime.
std::shared_ptr<const AudioClip> Coin();
// A finished piece: a rising major arpeggio that rings out.
std::shared_ptr<const AudioClip> Success();

}  // namespace engine::Clips
