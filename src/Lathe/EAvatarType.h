#pragma once

// The three tools on the lathe.
enum class EAvatarType { CHISEL = 0, SPOONGE = 1, BOMBPAINTER = 2 };
