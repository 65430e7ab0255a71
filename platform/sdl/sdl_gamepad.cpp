// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads through SDL's game controller API: either stick or the d-pad
// moves the hand as the arrow keys do, A (the bottom face button) is the
// left button and B the right (on the player-count panel, as Escape, a
// click outside its die). X rolls and Y is Help, as R and F1 are (the hand
// goes there and clicks), Start is New game and Back is Exit, as N and Q
// are; the shoulder buttons take the hand to the previous and the next
// place of the turn (a die on the table, the cup, an open box) without a
// click. A controller plugged in while the game runs
// is opened as it comes; one pulled out lets go of what it held.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {
namespace {

struct ButtonControl {
  SDL_GameControllerButton button;
  ControlAction action;
};
constexpr ButtonControl kButtonControls[] = {
    {SDL_CONTROLLER_BUTTON_A, {0, 0, kButtonLeft}},
    {SDL_CONTROLLER_BUTTON_B, {0, 0, kButtonRight, Goal::kClose}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {0, -1, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, 1, 0}},
    {SDL_CONTROLLER_BUTTON_X, {0, 0, kButtonLeft, Goal::kCup}},
    {SDL_CONTROLLER_BUTTON_Y, {0, 0, kButtonLeft, Goal::kHelpButton}},
    {SDL_CONTROLLER_BUTTON_START, {0, 0, kButtonLeft, Goal::kNewGameButton}},
    {SDL_CONTROLLER_BUTTON_BACK, {0, 0, kButtonLeft, Goal::kExitButton}},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {0, 0, 0, Goal::kPreviousPlace}},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {0, 0, 0, Goal::kNextPlace}},
};

// The sticks' axes, each one control of the hand: across or down.
struct StickAxis {
  SDL_GameControllerAxis axis;
  bool across;
};
constexpr StickAxis kStickAxes[] = {{SDL_CONTROLLER_AXIS_LEFTX, true},
                                    {SDL_CONTROLLER_AXIS_LEFTY, false},
                                    {SDL_CONTROLLER_AXIS_RIGHTX, true},
                                    {SDL_CONTROLLER_AXIS_RIGHTY, false}};
// Axis controls are numbered apart from the buttons.
constexpr std::uint32_t kAxisCode = 0x100;

struct Gamepad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  std::array<StickDirection, std::size(kStickAxes)> sticks{}; // each stick axis
};

std::vector<Gamepad> gamepads;

// Devices of the hand: 0 is the keyboard, a gamepad its instance id + 1.
std::uint32_t device_of(SDL_JoystickID id) { return static_cast<std::uint32_t>(id) + 1; }

Gamepad* find(SDL_JoystickID id) {
  const auto it = std::find_if(gamepads.begin(), gamepads.end(), [id](const Gamepad& g) { return g.id == id; });
  return it == gamepads.end() ? nullptr : &*it;
}

void open_device(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  if (find(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr) return; // open already
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  gamepads.push_back({controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), {}});
}

std::optional<ControlChange> removed(SDL_JoystickID id) {
  const auto it = std::find_if(gamepads.begin(), gamepads.end(), [id](const Gamepad& g) { return g.id == id; });
  if (it == gamepads.end()) return std::nullopt;
  SDL_GameControllerClose(it->controller);
  gamepads.erase(it);
  return ControlChange{ControlChange::Kind::ReleaseDevice, {device_of(id), 0}, {}};
}

std::optional<ControlChange> button(const SDL_ControllerButtonEvent& event) {
  if (find(event.which) == nullptr) return std::nullopt;
  for (const ButtonControl& b : kButtonControls) {
    if (b.button != event.button) continue;
    const ControlId control{device_of(event.which), static_cast<std::uint32_t>(b.button)};
    if (event.type == SDL_CONTROLLERBUTTONDOWN) return ControlChange{ControlChange::Kind::Press, control, b.action};
    return ControlChange{ControlChange::Kind::Release, control, {}};
  }
  return std::nullopt;
}

std::optional<ControlChange> axis(const SDL_ControllerAxisEvent& event) {
  Gamepad* gamepad = find(event.which);
  if (gamepad == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < std::size(kStickAxes); ++i) {
    if (kStickAxes[i].axis != event.axis) continue;
    const int before = gamepad->sticks[i].direction();
    const int direction = gamepad->sticks[i].follow(event.value);
    if (direction == before) return std::nullopt;
    const ControlId control{device_of(event.which), kAxisCode + static_cast<std::uint32_t>(event.axis)};
    if (direction == 0) return ControlChange{ControlChange::Kind::Release, control, {}};
    const auto step = static_cast<std::int8_t>(direction);
    return ControlChange{ControlChange::Kind::Press, control,
                         kStickAxes[i].across ? ControlAction{step, 0, 0} : ControlAction{0, step, 0}};
  }
  return std::nullopt;
}

} // namespace

void open_gamepads() {
  static bool opened = false;
  if (opened || !gamepads_served()) return;
  opened = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return; // no gamepads, then
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open_device(i);
}

bool gamepads_open() { return !gamepads.empty(); }

bool is_gamepad_event(const SDL_Event& event) {
  return event.type >= SDL_CONTROLLERAXISMOTION && event.type < SDL_FINGERDOWN;
}

std::optional<ControlChange> gamepad_control(const SDL_Event& event) {
  switch (event.type) {
  case SDL_CONTROLLERDEVICEADDED: open_device(event.cdevice.which); return std::nullopt;
  case SDL_CONTROLLERDEVICEREMOVED: return removed(event.cdevice.which);
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: return button(event.cbutton);
  case SDL_CONTROLLERAXISMOTION: return axis(event.caxis);
  default: return std::nullopt;
  }
}

} // namespace platform::sdl
