// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Dice and cup: rolling the dice in the cup out to their slots, and
// sending chosen dice back into it, with the animations of both.
#pragma once

#include <cstdint>

namespace game {

// Uses a roll: shakes the cup and rolls every die in it out to its slot.
void ShakeCup();
// Slides die 1-5 from its slot back into the cup.
void InCup(std::int16_t dienum);
// Slides die 1-5 out of the cup to its slot, with the face in anyshape.
void OutCup(std::int16_t dienum);
// A fresh random face: anyval 1-6 and its shape in anyshape.
void RandomDie();

} // namespace game
