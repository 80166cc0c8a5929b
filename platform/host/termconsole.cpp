/*
 * Talks to the user through the terminal itself: bytes from standard input go through a decoder
 * that yields key events, and text goes out with escape sequences. Construction switches the
 * terminal to single-key input; the destructor, the exit handler or an emergency handler puts the
 * saved modes back. The cursor column is not asked of the terminal but kept by counting what is
 * written, so output that moves the cursor must update it too.
 */
#include "platform/pc/termconsole.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/rtl/cp437.h"
#include "platform/pc/keys.h"
#include "platform/rtl/runerror.h"
#include "platform/pc/terminal_restore.h"

namespace {

// How long a lone Esc waits for the rest of an escape sequence.
constexpr int EscapeWaitMs = 40;

struct termios SavedModes;
// True only once SavedModes is filled and the raw modes are set, so a restore before that does
// nothing.
volatile bool ModesChanged = false;

// Async-signal-safe: also called from the crash and second-signal handlers.
void RestoreTerminalModes() {
  if (ModesChanged) tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes);
}

void EnterRawMode() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &SavedModes) != 0) return;
  SetEmergencyRestore(RestoreTerminalModes);
  InstallTerminalRestore();
  std::atexit(RestoreTerminalModes);
  SetRunErrorCleanup(RestoreTerminalModes);
  struct termios raw = SavedModes;
  // Keys one by one without echo; Ctrl+C still interrupts, output keeps its line ends.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  // Without ICRNL the Enter key arrives as CR, and without IXON Ctrl+S and Ctrl+Q arrive as keys.
  raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ModesChanged = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

// Counts the bytes that start a character and skips continuation bytes (10xxxxxx): "é" is C3 A9
// and counts as one column.
int CountColumns(const std::string& utf8) {
  int columns = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  return columns;
}

// Zero needs the empty string, because terminals take a count of 0 as 1.
std::string MoveRight(int columns) { return columns > 0 ? "\x1b[" + std::to_string(columns) + "C" : ""; }

}  // namespace

TTermConsole::TTermConsole() {
  InstallTerminalRestore();
  EnterRawMode();
}

TTermConsole::~TTermConsole() { RestoreTerminalModes(); }

void TTermConsole::Output(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      ExitOnTerminationSignal();
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; nothing more can be shown
    done += static_cast<size_t>(n);
  }
}

bool TTermConsole::ReadMore() {
  for (;;) {
    ExitOnTerminationSignal();
    // With an unfinished sequence the read must not block: after 40 ms of silence the decoder is
    // told to take what it has, so a lone Esc becomes a key.
    if (Decoder.HasPending()) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      int ready = poll(&fd, 1, EscapeWaitMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) {
        Decoder.FlushPending();
        return true;
      }
    }
    char buffer[256];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Decoder.FlushPending();
      return false;
    }
    Decoder.Feed(buffer, static_cast<size_t>(n));
    return true;
  }
}

uint16_t TTermConsole::ReadKey() {
  for (;;) {
    TDisplayEvent event;
    while (Decoder.Next(event))
      if (event.Kind == deKey) return event.KeyCode;
    // Looked at only after the decoder is empty, so keys flushed at the end of input are still
    // delivered before the Esc.
    if (InputEnded) return kbEsc;
    InputEnded = !ReadMore();
  }
}

void TTermConsole::Write(const std::string& text) {
  Output(text);
  CursorColumn += CountColumns(text);
}

void TTermConsole::NewLine() {
  Output("\r\n");
  CursorColumn = 0;
}

void TTermConsole::ClearScreen() {
  if (isatty(STDOUT_FILENO)) Output("\x1b[H\x1b[2J");
  CursorColumn = 0;
}

int TTermConsole::Width() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void TTermConsole::ShowField(int startColumn, const std::string& text, int cursorColumn) {
  // Cursor moves are relative, so each one starts from a carriage return.
  Output("\r" + MoveRight(startColumn) + Cp437ToUtf8(text) + "\x1b[K\r" + MoveRight(cursorColumn));
  CursorColumn = cursorColumn;
}
