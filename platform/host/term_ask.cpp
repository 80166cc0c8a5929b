// The questions to the terminal at start (platform/pc/term_graphics.h): written to it, the
// answers read back with a time-out, on the program's descriptors.
#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/kitty_graphics.h"
#include "platform/pc/term_graphics.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

// Reads answers until `rounds` device attributes have come or timeoutMs has passed.
void Collect(int in, TTermAnswerReader& reader, int rounds, int timeoutMs, std::string& typed) {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point end = TClock::now() + std::chrono::milliseconds(timeoutMs);
  while (reader.Answers().DeviceAttributes < rounds) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - TClock::now()).count();
    if (left <= 0) return;
    pollfd wanted{in, POLLIN, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(wanted.revents & POLLIN)) return;
    char bytes[512];
    const ssize_t n = read(in, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    typed += reader.Feed(std::string(bytes, static_cast<size_t>(n)));
  }
}

}  // namespace

TTermAnswers AskTerminal(int in, int out, int timeoutMs, std::string& typed) {
  TTermAnswerReader reader;
  std::string questions = std::string(KittyQuery) + "\033[?1016$p";
  // The cells' size in pixels, where the descriptor's own size lacks it.
  struct winsize size {};
  if (ioctl(out, TIOCGWINSZ, &size) != 0 || size.ws_xpixel == 0 || size.ws_ypixel == 0) questions += "\033[16t\033[14t";
  if (!WriteAll(out, questions + "\033[c")) return reader.Answers();
  Collect(in, reader, 1, timeoutMs, typed);
  const TTermAnswers& first = reader.Answers();
  // Only a terminal that draws sixel pictures is asked how large they may be (others may log
  // the question as an error).
  if (first.DeviceAttributes >= 1 && first.Sixel && !first.Kitty && WriteAll(out, "\033[?2;1;0S\033[c"))
    Collect(in, reader, 2, timeoutMs, typed);
  typed += reader.Finish();
  return reader.Answers();
}

TTermAnswers AskTerminalQuietly(std::string& typed) {
  // Questions written into a file or a pipe would end up in what it collects.
  if (!isatty(STDOUT_FILENO)) return {};
  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return {};
  struct termios quiet = saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return {};
  TTermAnswers answers = AskTerminal(STDIN_FILENO, STDOUT_FILENO, TerminalAnswerMs, typed);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return answers;
}

std::string DescribeGraphicsChoice() {
  const std::string display = ChooseDisplayName();
  const char* chosen = std::getenv("NEREOLOG_DISPLAY");
  const std::string why = chosen && *chosen ? " (NEREOLOG_DISPLAY=" + display + ")" : "";
  if (display == "sdl") return "in the program's window" + (why.empty() ? " (no terminal here)" : why);
  if (display != "term") return "none" + (why.empty() ? " (no terminal and no window system here)" : why);
  TGraphicsDecision decision;
  const bool ask = GraphicsNeedAsking(std::getenv("NEREOLOG_GRAPHICS"), decision);
  TTermAnswers answers;
  std::string typed;
  if (ask) answers = AskTerminalQuietly(typed);
  DecideGraphics(decision, answers, WindowSystemPresent());
  std::string text;
  switch (decision.Choice) {
    case TGraphicsChoice::Sixel: text = "sixel pictures in this terminal"; break;
    case TGraphicsChoice::Kitty: text = "kitty pictures in this terminal"; break;
    case TGraphicsChoice::Window: text = "a window beside this terminal"; break;
    case TGraphicsChoice::None:
      text = decision.Chosen ? "none" : "none (this terminal draws no pictures and no window system is there)";
      break;
  }
  if (decision.Chosen) text += std::string(" (NEREOLOG_GRAPHICS=") + GraphicsChoiceName(decision.Choice) + ")";
  if (!decision.Problem.empty()) text += "; " + decision.Problem;
  return text;
}
