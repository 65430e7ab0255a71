// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound effects: four short tone sequences on the speaker.
#pragma once

namespace game {

void ShakeSound(); // the rattle of one shake of the cup
void DieSound();   // the knock of a die landing
void ScoreSound(); // the beep of a recorded box
void StartSound();

} // namespace game
