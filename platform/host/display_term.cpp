// The term display: the text screen in the terminal's top-left cells with ncursesw (80 x 25, or
// as many columns up to 132 as the terminal has for a program that takes them), input read from
// the terminal and decoded by TTermInputDecoder; graphics screens drawn in the terminal as sixel
// or kitty pictures where it draws them (TInlineScreen), chosen once at start
// (platform/pc/term_graphics.h). Keys and the mouse stay the terminal's while a picture shows.
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/cp437.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/inline_screen.h"
#include "platform/pc/kitty_graphics.h"
#include "platform/pc/osc52.h"
#include "platform/pc/term_graphics.h"
#include "platform/pc/term_input.h"
#include "platform/pc/terminal_restore.h"

namespace {

// Written by the restore paths: mouse reporting off, colours reset, cursor shown, main screen back.
constexpr char ResetSequence[] =
    "\033[?1016l\033[?1006l\033[?1002l\033[?1000l\033[0m\033[?25h\033[?1049l\r\n";
constexpr char MouseOffSequence[] = "\033[?1006l\033[?1002l\033[?1000l";
// Modes 1000 and 1002 report buttons and dragging, 1006 selects the SGR form of the reports.
constexpr char MouseOnSequence[] = "\033[?1000h\033[?1002h\033[?1006h";

struct termios SavedTermios;
volatile sig_atomic_t TermiosSaved = 0;
volatile sig_atomic_t ResizePending = 0;
// Set while kitty images may be on the screen: the restore paths delete them.
volatile sig_atomic_t KittyImageShown = 0;

void WriteRaw(const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

void EmergencyTermRestore() {
  if (KittyImageShown) WriteRaw(KittyDeleteAll, sizeof KittyDeleteAll - 1);
  WriteRaw(ResetSequence, sizeof ResetSequence - 1);
  if (TermiosSaved) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
}

// The terminal's text area now: its size in cells and, where it tells them, in pixels.
TTermCells CellsNow(const TTermAnswers& answers) {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = {};
  return CellsOf(size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel, answers);
}

// Only sets the flag, since curses must not be called from a signal handler; CheckResize does the
// work later.
void OnWindowChange(int) { ResizePending = 1; }

// Why a known terminal type cannot show the program, "" when it can: the screen is drawn by
// moving the cursor, and the keys, the mouse and the restore use ANSI (VT100) sequences, which a
// terminal without cursor addressing (dumb) or with another kind (vt52) does not take. An unknown
// type is newterm's to tell.
std::string CannotDrive() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return "";
  const char* move = tigetstr(const_cast<char*>("cup"));
  bool moves = move != nullptr && move != reinterpret_cast<char*>(-1);
  bool ansi = moves && std::strncmp(move, "\033[", 2) == 0;
  del_curterm(cur_term);
  if (ansi) return "";
  const char* type = std::getenv("TERM");
  return std::string("the terminal type \"") + (type ? type : "") + "\" cannot move the cursor" +
         (moves ? " with the ANSI sequences this program uses" : "") +
         ": set TERM to a terminal that can (such as xterm-256color)";
}

// PC colour number -> curses colour number.
constexpr short CursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TTermDisplay : public TDisplay {
 public:
  ~TTermDisplay() override { Stop(); }
  std::string Name() const override { return "term"; }

  bool Start(std::string& error) override {
    if (Running) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      error = "standard input and output are not a terminal";
      return false;
    }
    if (tcgetattr(STDIN_FILENO, &SavedTermios) == 0) TermiosSaved = 1;
    InstallTerminalRestore();
    SetEmergencyRestore(EmergencyTermRestore);
    // Wide characters need the user's (UTF-8) locale.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    if (std::string reason = CannotDrive(); !reason.empty()) {
      error = reason;
      SetEmergencyRestore(nullptr);
      return false;
    }
    // A terminal that cannot be driven is not asked anything.
    ChooseGraphics();
    Screen = newterm(nullptr, stdout, stdin);
    if (Screen == nullptr) {
      const char* type = std::getenv("TERM");
      error = std::string("the terminal type \"") + (type ? type : "") +
              "\" is unknown to ncurses: set TERM to one it knows (such as xterm-256color)";
      SetEmergencyRestore(nullptr);
      return false;
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    if (has_colors()) {
      start_color();
      SetUpColors();
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnWindowChange;
    sigaction(SIGWINCH, &action, nullptr);
    std::fputs(MouseOnSequence, stdout);
    std::fflush(stdout);
    Running = true;
    return true;
  }

  void Stop() override {
    if (!Running) return;
    if (Inline) LeaveGraphics();
    Running = false;
    std::fputs(MouseOffSequence, stdout);
    std::fflush(stdout);
    endwin();
    Suspended = false;
    // The SCREEN is not freed: ncurses keeps references to it until the process ends.
    Screen = nullptr;
    if (TermiosSaved) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTermios);
    SetEmergencyRestore(nullptr);
  }

  // While a graphics screen runs the text screen rests; the terminal keeps the program's modes,
  // so that its keys still come without echo (to the picture, or to the window standing in).
  void Suspend() override {
    if (!Running) return;
    Suspended = true;
  }

  void Resume() override {
    if (!Running || !Suspended) return;
    Suspended = false;
    clearok(stdscr, TRUE);
    TextScreen().Dirty = true;
  }

  bool HoldsStandardError() const override { return Running && isatty(STDERR_FILENO); }

  std::string GraphicsName() const override { return GraphicsChoiceName(Graphics.Choice); }

  bool ShowsGraphics() const override {
    return Graphics.Choice == TGraphicsChoice::Sixel || Graphics.Choice == TGraphicsChoice::Kitty;
  }

  bool WindowMayStandIn(std::string& error) const override {
    if (Graphics.Choice == TGraphicsChoice::Window) return true;
    if (Graphics.Chosen)
      error = "graphics are switched off (NEREOLOG_GRAPHICS=none)";
    else if (WindowSystemPresent())
      return true;
    else
      error = "the terminal draws no pictures and no window system is there; see NEREOLOG_GRAPHICS";
    return false;
  }

  // Nothing shows before the first frame, so that a graphics mode entered and left without one
  // (graphics start-up with /E) leaves the text screen alone.
  bool EnterGraphics(std::string& error) override {
    if (!Running || !ShowsGraphics()) {
      error = "the terminal shows no graphics";
      return false;
    }
    Inline = std::make_unique<TInlineScreen>(InlineTerminalOf(Graphics), CellsNow(Graphics.Answers));
    Shown = nullptr;
    return true;
  }

  void PresentGraphics(const TFramebuffer& screen) override {
    if (!Running || !Inline) return;
    Shown = &screen;
    if (ResizePending) CheckResize();
    Send(Inline->Present(screen));
  }

  void LeaveGraphics() override {
    if (!Inline) return;
    bool shown = Inline->Shown();
    Send(Inline->Leave());
    KittyImageShown = 0;
    Inline.reset();
    Shown = nullptr;
    if (shown) {
      // Curses knows nothing of what was written: all of the text screen is drawn again, and
      // the cursor is shown again only when the text screen asks for it.
      clearok(stdscr, TRUE);
      curs_set(0);
    }
    TextScreen().Dirty = true;
  }

  void Present(const TTextScreen& screen) override {
    if (!Running || Suspended || Inline) return;
    CheckResize();
    const int width = screen.Width();
    if (LINES < ScreenHeight || COLS < width) {
      ShowTooSmall();
      return;
    }
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        TScreenCell cell = screen.ReadCell(x, y);
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToChar32(cell.Char)), 0};
        cchar_t shown;
        attr_t attributes = A_NORMAL;
        bool blank = false;
        short pair = PairOf(cell.Attr, attributes, blank);
        if (blank) text[0] = L' ';
        setcchar(&shown, text, attributes, pair, nullptr);
        mvadd_wch(y, x, &shown);
      }
    }
    if (screen.CursorVisible && screen.CursorX >= 0 && screen.CursorX < width && screen.CursorY >= 0 &&
        screen.CursorY < ScreenHeight) {
      move(screen.CursorY, screen.CursorX);
      curs_set(screen.CursorInsert ? 2 : 1);
    } else {
      curs_set(0);
      move(ScreenHeight - 1, width - 1);
    }
    refresh();
  }

  int TextColumns() const override { return Running && !Suspended && COLS > ScreenWidth ? COLS : ScreenWidth; }

  int InputDescriptor() const override { return Running ? STDIN_FILENO : -1; }

  void ReadInput() override {
    char bytes[512];
    ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      Decoder.Feed(bytes, static_cast<size_t>(n));
      WaitingSince.reset();
    } else if (n == 0) {
      Closed = true;  // the terminal went away
    }
  }

  int PendingInputTimeoutMs() const override {
    if (ResizePending) return 0;
    if (!Decoder.HasPending()) return -1;
    if (!WaitingSince) return EscapeWaitMs;
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *WaitingSince);
    return waited.count() >= EscapeWaitMs ? 0 : EscapeWaitMs - static_cast<int>(waited.count());
  }

  bool InputExhausted() const override { return Closed; }

  bool NextEvent(TDisplayEvent& event) override {
    if (!NextDecoded(event)) return false;
    // On a picture the mouse is at a pixel of the graphics screen.
    if (Inline && event.Kind != deKey && event.Kind != deQuit) {
      int x, y;
      Inline->MouseToScreen(event.X, event.Y, x, y);
      event.X = static_cast<int16_t>(x);
      event.Y = static_cast<int16_t>(y);
    }
    return true;
  }

  void Beep() override {
    if (Running) beep();
  }

  TClipboardCopy CopyToClipboard(const std::string& utf8) override {
    const char* term = std::getenv("TERM");
    if (!Running || !TerminalMayTakeOsc52(term ? term : "")) return TClipboardCopy::NoClipboard;
    std::fputs(Osc52Copy(utf8).c_str(), stdout);
    std::fflush(stdout);
    return TClipboardCopy::SentToTerminal;
  }

 private:
  static constexpr int EscapeWaitMs = 40;
  SCREEN* Screen = nullptr;
  bool Running = false;
  bool Suspended = false;
  bool Closed = false;
  bool SixteenColors = false;
  bool TooSmallShown = false;
  TTermInputDecoder Decoder;
  // Since when an unfinished sequence has waited with no more input there.
  std::optional<std::chrono::steady_clock::time_point> WaitingSince;

  static bool InputWaiting() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP)) != 0;
  }

  TGraphicsDecision Graphics;
  std::unique_ptr<TInlineScreen> Inline;  // while a graphics screen runs in the terminal
  const TFramebuffer* Shown = nullptr;    // the screen it showed last

  // Decides once how graphics screens are shown, asking the terminal when that is needed, in a
  // mode of its own before curses takes the terminal (so that curses keeps the user's modes).
  void ChooseGraphics() {
    bool ask = GraphicsNeedAsking(std::getenv("NEREOLOG_GRAPHICS"), Graphics);
    if (!Graphics.Problem.empty()) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Graphics.Problem.c_str());
    TTermAnswers answers;
    if (ask && TermiosSaved) {
      std::string typed;
      answers = AskTerminalQuietly(typed);
      // Keys typed meanwhile are the program's first input.
      Decoder.Feed(typed.data(), typed.size());
    }
    DecideGraphics(Graphics, answers, WindowSystemPresent());
  }

  // Writes bytes behind curses' back, after what curses has buffered.
  void Send(const std::string& bytes) {
    if (bytes.empty()) return;
    std::fflush(stdout);
    WriteRaw(bytes.data(), bytes.size());
    if (Inline && Inline->Shown() && Graphics.Choice == TGraphicsChoice::Kitty) KittyImageShown = 1;
  }

  bool NextDecoded(TDisplayEvent& event) {
    if (ResizePending) {
      CheckResize();
      TextScreen().Dirty = true;
    }
    if (Decoder.Next(event)) return true;
    if (!Decoder.HasPending()) return false;
    // The rest of a sequence may be waiting already while the program was busy (a burst of
    // keys, a paste): it is read before the sequence is given up, so that no key of a burst
    // turns into an Esc and typed characters. The wait for more starts when nothing is there.
    while (Decoder.HasPending() && !Closed && InputWaiting()) {
      ReadInput();
      if (Decoder.Next(event)) return true;
    }
    auto now = std::chrono::steady_clock::now();
    if (!WaitingSince) WaitingSince = now;
    if (Decoder.HasPending() && now - *WaitingSince >= std::chrono::milliseconds(EscapeWaitMs)) {
      Decoder.FlushPending();
      WaitingSince.reset();
      return Decoder.Next(event);
    }
    return false;
  }

  void SetUpColors() {
    SixteenColors = COLORS >= 16 && COLOR_PAIRS >= 257;
    int backgrounds = SixteenColors ? 16 : 8;
    int foregrounds = SixteenColors ? 16 : 8;
    for (int bg = 0; bg < backgrounds; ++bg)
      for (int fg = 0; fg < foregrounds; ++fg) {
        int pair = SixteenColors ? 1 + bg * 16 + fg : EightColorPair(fg, bg);
        if (pair >= COLOR_PAIRS) continue;
        short f = static_cast<short>(CursesColor[fg & 7] + ((fg & 8) ? 8 : 0));
        short b = static_cast<short>(CursesColor[bg & 7] + ((bg & 8) ? 8 : 0));
        init_pair(static_cast<short>(pair), f, b);
      }
  }

  // With 8 colours (TERM=xterm, linux, screen) the 64 combinations need pairs 1..64, and such a
  // terminal has 64 pairs of which pair 0 is its own default: one combination goes without.
  // Magenta on magenta is the one (no window of the programs uses it), so that white on light
  // gray, the windows' colours, keeps its pair; its cells are drawn as white on magenta.
  static constexpr int LeftOutFg = 5, LeftOutBg = 5;
  static int EightColorPair(int fg, int bg) {
    const int slot = bg * 8 + fg, last = 63, leftOut = LeftOutBg * 8 + LeftOutFg;
    return 1 + (slot == last ? leftOut : slot == leftOut ? last : slot);
  }

  // The pair of a cell's attribute; `blank` is set when the cell's character is to be drawn as a
  // blank because its colours have no pair of their own.
  short PairOf(uint8_t attr, attr_t& attributes, bool& blank) const {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x0F;  // bit 7: bright background rather than blink
    if (!has_colors()) {
      if (bg != 0) attributes |= A_REVERSE;
      if (fg & 8) attributes |= A_BOLD;
      return 0;
    }
    if (SixteenColors) return static_cast<short>(1 + bg * 16 + fg);
    if (fg & 8) attributes |= A_BOLD;
    fg &= 7;
    bg &= 7;
    if (EightColorPair(fg, bg) >= COLOR_PAIRS) {
      // The same colour in front and behind shows no character.
      blank = fg == bg && !(attributes & A_BOLD);
      fg = 7;
    }
    int pair = EightColorPair(fg, bg);
    return static_cast<short>(pair < COLOR_PAIRS ? pair : 0);
  }

  void CheckResize() {
    if (!ResizePending) return;
    ResizePending = 0;
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resize_term(size.ws_row, size.ws_col);
    clearok(stdscr, TRUE);
    TooSmallShown = false;
    // A picture is drawn again at the scale of the new size.
    if (Inline) {
      Send(Inline->Resize(CellsNow(Graphics.Answers)));
      if (Shown) Send(Inline->Present(*Shown));
    }
  }

  void ShowTooSmall() {
    erase();
    char line1[80], line2[80];
    std::snprintf(line1, sizeof line1, "The terminal has %d x %d characters;", COLS, LINES);
    std::snprintf(line2, sizeof line2, "this program needs at least 80 x 25.");
    // Centres the two lines: 20 rows give y = 9 and 10. The COLS limit cuts them at the right edge
    // instead of wrapping.
    int y = LINES / 2 - 1;
    mvaddnstr(y < 0 ? 0 : y, 0, line1, COLS);
    mvaddnstr(y + 1 < LINES ? y + 1 : 0, 0, line2, COLS);
    curs_set(0);
    refresh();
    TooSmallShown = true;
  }
};

}  // namespace

std::unique_ptr<TDisplay> CreateTermDisplay() { return std::make_unique<TTermDisplay>(); }
