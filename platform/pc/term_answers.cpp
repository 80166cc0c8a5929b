/*
 * Separates the terminal's answers from typed input. Feed collects bytes in Pending and cuts them
 * at each Esc; Sequence measures what starts there and hands complete answers to Csi or Apc, which
 * record them in Found.
 */
#include "platform/pc/term_answers.h"

#include <cstdlib>
#include <vector>

#include "platform/pc/kitty_graphics.h"

namespace {

// A string sequence longer than this is broken and dropped.
constexpr size_t LongestString = 4096;

// Splits at semicolons. An empty field gives 0, other characters are skipped ("1016;2$" gives 1016
// and 2), and digits past the sixth are dropped, so a value always fits an int.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> values;
  std::string current;
  for (char c : text) {
    if (c == ';') {
      values.push_back(std::atoi(current.c_str()));
      current.clear();
    } else if (c >= '0' && c <= '9' && current.size() < 6) {
      current += c;
    }
  }
  values.push_back(std::atoi(current.c_str()));
  return values;
}

}  // namespace

std::string TTermAnswerReader::Feed(const std::string& bytes) {
  Pending += bytes;
  std::string typed;
  while (!Pending.empty()) {
    size_t escape = Pending.find('\033');
    if (escape != 0) {
      const size_t n = escape == std::string::npos ? Pending.size() : escape;
      typed.append(Pending, 0, n);
      Pending.erase(0, n);
      continue;
    }
    bool answer = false;
    const size_t length = Sequence(answer);
    // An incomplete sequence stays in Pending for the next call: "a", Esc, "[?6" returns "a" and
    // keeps the rest until its final byte comes.
    if (length == 0) break;
    if (!answer) typed.append(Pending, 0, length);
    Pending.erase(0, length);
  }
  return typed;
}

std::string TTermAnswerReader::Finish() {
  std::string typed;
  typed.swap(Pending);
  return typed;
}

size_t TTermAnswerReader::Sequence(bool& answer) {
  if (Pending.size() < 2) return 0;
  const char kind = Pending[1];
  if (kind == '[') {
    for (size_t i = 2; i < Pending.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(Pending[i]);
      if (b >= 0x40 && b <= 0x7E) {
        const std::string params = Pending.substr(2, i - 2);
        const char final = static_cast<char>(b);
        // Other control sequences, such as an arrow key's Esc [ A, are keys and go back to the
        // caller whole.
        answer = (!params.empty() && params[0] == '?' && (final == 'c' || final == 'y' || final == 'S')) ||
                 (final == 't' && (params.rfind("4;", 0) == 0 || params.rfind("6;", 0) == 0));
        if (answer) Csi(params, final);
        return i + 1;
      }
      if (b < 0x20 || b > 0x3F) {
        // Broken: dropped up to the byte that broke it.
        answer = true;
        // The breaking byte itself stays in Pending, so an Esc that cuts a sequence short can
        // start the next one.
        return i;
      }
    }
    // Without this limit an unfinished sequence would hold back everything read after it.
    if (Pending.size() > LongestString) {
      answer = true;
      return Pending.size();
    }
    return 0;
  }
  if (kind == '_' || kind == 'P' || kind == ']') {
    // A string (application program command, device control, operating system command) up to
    // the string terminator ESC \ (or BEL after an operating system command).
    for (size_t i = 2; i < Pending.size(); ++i) {
      if (kind == ']' && Pending[i] == '\a') {
        answer = true;
        return i + 1;
      }
      // When Esc is the last byte so far, nothing matches and the whole string is looked at again
      // once more bytes arrive.
      if (Pending[i] == '\033' && i + 1 < Pending.size() && Pending[i + 1] == '\\') {
        answer = true;
        if (kind == '_') Apc(Pending.substr(2, i - 2));
        return i + 2;
      }
    }
    if (Pending.size() > LongestString) {
      answer = true;
      return Pending.size();
    }
    return 0;
  }
  // Esc and what follows it were typed (the Esc key, an Alt key).
  return 1;
}

void TTermAnswerReader::Csi(const std::string& params, char final) {
  if (final == 't') {
    std::vector<int> v = Numbers(params);
    if (v.size() < 3 || v[1] <= 0 || v[2] <= 0) return;
    // Height comes before width: "6;16;8" is a cell 16 high and 8 wide.
    if (v[0] == 6) {
      Found.CellHeight = v[1];
      Found.CellWidth = v[2];
    } else {
      Found.AreaHeight = v[1];
      Found.AreaWidth = v[2];
    }
    return;
  }
  // Sequence lets these finals through only with a leading '?', which is cut off here.
  std::vector<int> v = Numbers(params.substr(1));
  if (final == 'c') {
    ++Found.DeviceAttributes;
    // Starts at the second number because the first is the terminal's class, not a feature:
    // "?62;4;22" reports sixel.
    for (size_t i = 1; i < v.size(); ++i)
      if (v[i] == 4) Found.Sixel = true;
  } else if (final == 'y') {
    // 1 set, 2 reset, 3 set for good: the mode is there (0 unknown, 4 reset for good).
    if (v.size() >= 2 && v[0] == 1016 && v[1] >= 1 && v[1] <= 3) Found.PixelMouse = true;
  } else if (final == 'S') {
    // Item 2 is the sixel picture size and status 0 means success; a refused question leaves the
    // limits at 0.
    if (v.size() >= 4 && v[0] == 2 && v[1] == 0 && v[2] > 0 && v[3] > 0) {
      Found.SixelMaxWidth = v[2];
      Found.SixelMaxHeight = v[3];
    }
  }
}

void TTermAnswerReader::Apc(const std::string& body) {
  if (body.empty() || body[0] != 'G') return;
  const size_t semicolon = body.find(';');
  if (semicolon == std::string::npos) return;
  // The added commas make the id match whole, at either end of the list too: an id of 3 is not
  // found in "i=31".
  const std::string keys = "," + body.substr(1, semicolon - 1) + ",";
  if (keys.find(",i=" + std::to_string(KittyQueryId) + ",") != std::string::npos && body.substr(semicolon + 1) == "OK")
    Found.Kitty = true;
}
