// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game says, for the visitor's own screen reader: each line goes
// into the page's live region beside the canvas (#said, a log that is never
// shown), an interrupting line in place of those before it; the region
// keeps the newest lines only. The program calls
// window.vortaneSpeech.say(text, interrupt) (platform/sdl/sdl_speech_web.cpp).
(function () {
  'use strict';
  var kMostLines = 20;
  var region = document.getElementById('said');
  window.vortaneSpeech = {
    say: function (text, interrupt) {
      if (!region) return;
      var line = document.createElement('p');
      line.textContent = text;
      if (interrupt) region.replaceChildren(line);
      else region.appendChild(line);
      while (region.childElementCount > kMostLines) region.firstElementChild.remove();
    },
  };
})();
