#pragma once
// What the bot needs from the screens: where a button is on screen, found by its name the
// way a player finds it by looking (shown, pressable, not under a closed window), and the
// list of screens it has passed through.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace ScreenBot {

// The centre of the named button in screen pixels, when it is on screen and pressable.
std::optional<engine::Vector2> Locate(const char* buttonName);
// The button the bot presses to go on from this level state (by the state's number), or
// the offline pop-up's claim when it is up.
const char* ButtonFor(int gameState);
// The screens shown now, by name, appended to `visited` when new.
void NoteScreens(std::vector<std::string>& visited);

}  // namespace ScreenBot
