#pragma once
#include "Options.h"

// Plays in an SDL window until the player closes it, presses Escape, or `--frames` runs out.
int RunWindow(const Options& options);
