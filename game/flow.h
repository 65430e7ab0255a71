// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Game flow: the program's spine, the click loop's dispatch and the turn
// change with the current player's highlight outline.
#pragma once

namespace game {

// The whole program: start-up, one game after another until the player
// leaves through the exit panel, shut-down. Returns 0.
int RunProgram();

// The start-up: the graphics mode, the blocks and the shape directory, the
// mouse, the data files and the colour table, the cursor, the random seed.
void StartUp();
// A new game's table: the picture read again and copied to the screen, the
// game state reset, the full cup and the current player's outline. The
// About panel that opens every game comes after.
void SetUpTable();

// Waits for a left click and leaves it in the mouse event record; first
// tells the driver where the things lie that keys go straight to.
void Select();
// The dice on the table, the cup, the Help button and the current
// player's open boxes in sheet order, told to the driver (set_places).
void TellPlaces();
// The click loop's handler of the dice, the cup and the command buttons.
void InBox();

// After a box was scored: clears the table, refills the cup and passes the
// turn on; ends the game when the sheet is complete.
void DoneTurn();
// Draws the current player's highlight outline; RestFrame erases the
// previous player's (OldPlayer).
void DrawFrame();
void RestFrame();

} // namespace game
