// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal panels and messages. Each waits for its closing click inside
// itself; that click's position replaces the one in the mouse event record.
#pragma once

namespace game {

void DoAbout();
// The panel that sets the number of players: each click on the count adds
// one; a changed count ends the game under way (GameOver).
void NewGame();
// The exit panel: a right click confirms (Exit and GameOver), a left one
// goes back to the game.
void Gbye();
// "GAME" "OVER" when the sheet is complete (AllDone), nothing otherwise.
void GameOverMsg();
// The keys card over whatever the screen shows, until the next click,
// which does nothing else. It saves what it covers in a save area of its
// own: the player-count panel under it holds the screen buffer.
void ShowKeys();

} // namespace game
