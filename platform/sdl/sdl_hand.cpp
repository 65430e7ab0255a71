// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand without a mouse: keys, gamepads and one finger on a touch screen
// drive the mouse driver's pointer and buttons. Their presses and releases
// go through the rules of the mouse (platform/input/mouse_input.h), so a click
// counts while the program waits and two buttons together are one chord;
// the motion of held directions is worked out at each read
// (platform/input/pointer_drive.h), the finger's rule is platform/input/finger_mouse.h.
#include <cmath>

#include "platform/input/finger_mouse.h"
#include "platform/input/key_places.h"
#include "platform/input/mouse_input.h"
#include "platform/input/pointer_drive.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_control_change.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_hand.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_video.h"

namespace platform::sdl {
namespace {

PointerDrive drive;
FingerMouse finger;
KeyPlaces key_places; // where the keys that name a place take the hand
bool touch_assumed_direct = false;

constexpr std::uint16_t kHandButtons[] = {kButtonLeft, kButtonRight};

void pointer_to_now(MouseInput& input, std::uint64_t now_ns) {
  const DriverPoint at = drive.advance(now_ns, input.latest());
  if (at.x != input.latest().x || at.y != input.latest().y) input.move(at);
}

void apply(const ControlChange& change, MouseInput& input, std::uint64_t now_ns) {
  pointer_to_now(input, now_ns);
  const std::uint16_t before = drive.buttons() | finger.buttons();
  switch (change.kind) {
  case ControlChange::Kind::Press: {
    ControlAction action = change.action;
    if (action.goal != Goal::kNone) {
      // The hand goes there first, and the key holds its button there; a
      // place the table does not have leaves the key without effect.
      if (const std::optional<Aim> aim = key_places.aim(action.goal, action.number, action.buttons, input.latest())) {
        input.move(aim->at);
        action.buttons = aim->buttons;
        if (aim->words != nullptr) say(aim->words, true);
      } else {
        action = {};
      }
    }
    drive.press(now_ns, change.control, action);
    break;
  }
  case ControlChange::Kind::Release: drive.release(now_ns, change.control); break;
  case ControlChange::Kind::ReleaseDevice: drive.release_device(now_ns, change.control.device); break;
  }
  pointer_to_now(input, now_ns); // a press moves the first pixel at once
  const std::uint16_t after = drive.buttons() | finger.buttons();
  if ((after & ~before) != 0) speech_clicked();
  for (const std::uint16_t bit : kHandButtons) {
    if (after & ~before & bit) input.press(now_ns, bit, input.latest(), true, MouseInput::Source::kHand);
    if (before & ~after & bit) input.release(now_ns, bit, input.latest(), true, MouseInput::Source::kHand);
  }
}

void apply(const FingerMouse::Effect& effect, MouseInput& input, std::uint64_t now_ns) {
  if (!effect.moves && effect.pressed == 0 && effect.released == 0) return;
  const Viewport view = viewport();
  const DriverPoint at = driver_point(view, effect.at.x_pt, effect.at.y_pt);
  const bool on_picture = over_image(view, effect.at.x_pt, effect.at.y_pt);
  if (effect.moves) input.move(at);
  for (const std::uint16_t bit : kHandButtons)
    if (effect.pressed & bit) input.press(now_ns, bit, at, on_picture, MouseInput::Source::kHand);
  for (const std::uint16_t bit : kHandButtons)
    if (effect.released & bit) input.release(now_ns, bit, at, on_picture, MouseInput::Source::kHand);
}

// A finger on a touch screen: SDL gives its place as a share of the window.
bool finger_event(const SDL_Event& event, MouseInput& input, std::uint64_t now_ns) {
  // A touchpad's fingers are the mouse's business.
  if (!touch_assumed_direct && SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return true;
  const Viewport view = viewport();
  const FingerMouse::Point at{static_cast<int>(std::lround(event.tfinger.x * (view.window_width_pt - 1))),
                              static_cast<int>(std::lround(event.tfinger.y * (view.window_height_pt - 1)))};
  apply(finger.update(now_ns), input, now_ns);
  switch (event.type) {
  case SDL_FINGERDOWN: apply(finger.down(now_ns, event.tfinger.fingerId, at), input, now_ns); break;
  case SDL_FINGERMOTION: apply(finger.motion(now_ns, event.tfinger.fingerId, at), input, now_ns); break;
  default: apply(finger.up(now_ns, event.tfinger.fingerId, at), input, now_ns); break;
  }
  return true;
}

// The mouse events SDL makes of touches: the finger's own rules hold.
bool from_touch(const SDL_Event& event) {
  switch (event.type) {
  case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
  default: return false;
  }
}

} // namespace

bool drive_hand_event(const SDL_Event& event, MouseInput& input) {
  const std::uint64_t now = now_ns();
  if (const std::optional<Ask> question = key_question(event)) {
    speech_ask(*question);
    return false; // keys also end the key wait
  }
  if (const std::optional<ControlChange> change = key_control(event)) {
    apply(*change, input, now);
    return false; // keys also end the key wait
  }
  if (is_gamepad_event(event)) {
    if (const std::optional<ControlChange> change = gamepad_control(event)) apply(*change, input, now);
    return true;
  }
  switch (event.type) {
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: return finger_event(event, input, now);
  default: return from_touch(event);
  }
}

void drive_hand(MouseInput& input, std::uint64_t now_ns) {
  apply(finger.update(now_ns), input, now_ns);
  if (drive.moving()) pointer_to_now(input, now_ns);
}

std::uint16_t hand_buttons() { return drive.buttons() | finger.buttons(); }

std::uint64_t hand_wake_ns() { return finger.long_press_ns(); }

bool hand_moving() { return drive.moving(); }

void assume_direct_touch(bool direct) { touch_assumed_direct = direct; }

} // namespace platform::sdl

namespace platform {

void set_places(const Place* places, int count) { sdl::key_places.set(places, count); }

} // namespace platform
