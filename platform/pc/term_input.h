// Decoding of terminal input into PC key codes and mouse events: UTF-8 characters become code
// page 437 characters (those that code page 437 lacks are refused), xterm escape sequences become
// the PC's extended keys, SGR mouse reports become button and move events (in cells, or in
// pixels while the terminal reports pixels). Answers of the terminal that come late (string
// sequences such as a kitty graphics reply, device attributes) are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/pc/display.h"

class TTermInputDecoder {
 public:
  void Feed(const void* bytes, size_t count);
  // The next complete event, in the order the bytes came; false when nothing complete is
  // buffered. No event of what was fed is dropped, however much was fed before Next is asked.
  bool Next(TDisplayEvent& event);
  // Bytes wait that may be the start of a sequence (a lone Esc, half a UTF-8 character).
  bool HasPending() const { return !Buffer.empty(); }
  // No more bytes came: a lone Esc is the Esc key, other incomplete bytes are dropped.
  void FlushPending();

  int Refused = 0;  // characters that code page 437 cannot show

 private:
  static constexpr size_t MaxPending = 4096;  // bytes of one unfinished sequence
  std::string Buffer;
  std::deque<TDisplayEvent> Ready;
  uint8_t Buttons = 0;

  // Decodes one item from the front of Buffer; false when it is incomplete.
  bool DecodeOne();
  size_t DecodeEscape();  // bytes used, 0 when incomplete
  void DecodeCsi(const std::string& params, char final);
  void DecodeMouse(const std::string& params, char final);
  void Key(uint16_t code, uint8_t shift = 0);
};
