#pragma once
#include "Options.h"

// Plays in an SDL window until the player closes it, presses Escape, `--frames` runs out or
// the bot has played its levels; the bot and a drag script play where a person can watch.
int RunWindow(const Options& options);
