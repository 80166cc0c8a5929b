// Events: keyboard, mouse, command and broadcast. A view that handles an event clears it
// (ClearEvent), so that the views after it see evNothing.
#pragma once

#include <cstdint>

#include "platform/pc/keys.h"
#include "platform/tv/objects.h"

enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004, evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evCommand = 0x0100, evBroadcast = 0x0200,
  evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00,
};

struct TEvent {
  uint16_t What = evNothing;
  // evKeyDown
  uint16_t KeyCode = 0;        // scan code x 256 + character
  uint8_t ControlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift
  uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
  uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
  // Mouse events
  uint8_t Buttons = 0;
  bool Double = false;
  TPoint Where;  // screen position
  // evCommand, evBroadcast
  uint16_t Command = 0;
  void* InfoPtr = nullptr;
  long InfoInt = 0;
};
