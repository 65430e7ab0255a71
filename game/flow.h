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

// Waits for a left click and leaves it in the mouse event record. The keys
// card shows while it waits, when K asks for it.
void Select();
// Tells the driver (set_places) where the things lie that keys go
// straight to: the dice on the table, the cup, the four command buttons,
// the row titles and the current player's open boxes in sheet order, each
// box with its words. The click loop tells it before each click wait.
void TellPlaces();
// The player-count panel's own: its count die and a point outside it.
void TellCountPlaces();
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
