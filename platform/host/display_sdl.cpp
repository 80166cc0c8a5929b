// The sdl display (SDL2): one window that is the PC's screen. Text mode is drawn with the 8 × 16
// code page 437 font of the video BIOS, graphics mode shows the framebuffer's pixels, both scaled
// by a whole factor. Input becomes the same events as in the terminal: key codes, and mouse
// positions in cells (text mode) or pixels (graphics mode).
//
// Waiting: the window system's connection (the X11 socket) is the input descriptor, polled by
// the program's one wait with its serial devices; when it is readable the events are pumped.
// Without an X11 connection (another video driver) the wait wakes every 50 ms to pump them.
//
// SDL2 is opened when the first window is (dlopen): the terminal and headless displays never
// load it and its fifty-odd libraries.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/rtl/cp437.h"
#include "platform/pc/display.h"
#include "platform/pc/framebuffer.h"
#include "platform/pc/keys.h"
#include "platform/pc/romfont.h"

namespace {

// The SDL2 functions this backend calls, resolved from the library when it is first needed.
#define NEREOLOG_SDL_CALLS(X)                                                                   \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_CreateWindow) X(SDL_DestroyWindow) \
  X(SDL_CreateRenderer) X(SDL_DestroyRenderer) X(SDL_CreateTexture) X(SDL_DestroyTexture)           \
  X(SDL_UpdateTexture) X(SDL_RenderSetIntegerScale) X(SDL_RenderSetLogicalSize)                      \
  X(SDL_SetRenderDrawColor) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent)                \
  X(SDL_GetWindowWMInfo) X(SDL_StartTextInput) X(SDL_PollEvent) X(SDL_GetDisplayUsableBounds)        \
  X(SDL_GetModState) X(SDL_GetRendererInfo) X(SDL_SetHint) X(SDL_SetClipboardText) X(SDL_ShowWindow)

struct TSdlCalls {
#define NEREOLOG_SDL_POINTER(name) decltype(&::name) name = nullptr;
  NEREOLOG_SDL_CALLS(NEREOLOG_SDL_POINTER)
#undef NEREOLOG_SDL_POINTER
};
TSdlCalls Sdl;

// "" once the library's functions are there, else why not (the library is loaded only once).
const std::string& LoadSdl() {
  static bool tried = false;
  static std::string failure;
  if (tried) return failure;
  tried = true;
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    failure = std::string("no window: ") + dlerror();
    return failure;
  }
#define NEREOLOG_SDL_RESOLVE(name)                                             \
  Sdl.name = reinterpret_cast<decltype(Sdl.name)>(dlsym(library, #name));      \
  if (!Sdl.name && failure.empty()) failure = "no window: the SDL2 library lacks " #name;
  NEREOLOG_SDL_CALLS(NEREOLOG_SDL_RESOLVE)
#undef NEREOLOG_SDL_RESOLVE
  return failure;
}

// Set once the window system's connection has closed: no window opens again in this process.
bool WindowSystemGone = false;

// True when the peer of the connection has closed it (reading would give end of file).
bool ConnectionClosed(int fd) {
  char byte;
  ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

constexpr uint32_t TextColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int TextPixelsHigh = ScreenHeight * 16;

uint8_t ShiftOf(uint16_t mod) {
  uint8_t shift = 0;
  if (mod & KMOD_LSHIFT) shift |= kbLeftShift;
  if (mod & KMOD_RSHIFT) shift |= kbRightShift;
  if (mod & KMOD_CTRL) shift |= kbCtrlShift;
  if (mod & KMOD_ALT) shift |= kbAltShift;
  return shift;
}

// The PC key code of a key without a character of its own, or 0.
uint16_t SpecialKey(const SDL_Keysym& k) {
  bool ctrl = k.mod & KMOD_CTRL, shift = k.mod & KMOD_SHIFT, alt = k.mod & KMOD_ALT;
  switch (k.sym) {
    case SDLK_ESCAPE: return kbEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return ctrl ? kbCtrlEnter : kbEnter;
    case SDLK_BACKSPACE: return ctrl ? kbCtrlBack : kbBack;
    case SDLK_TAB: return shift ? kbShiftTab : kbTab;
    case SDLK_UP: return ctrl ? kbCtrlUp : kbUp;
    case SDLK_DOWN: return ctrl ? kbCtrlDown : kbDown;
    case SDLK_LEFT: return ctrl ? kbCtrlLeft : kbLeft;
    case SDLK_RIGHT: return ctrl ? kbCtrlRight : kbRight;
    case SDLK_HOME: return ctrl ? kbCtrlHome : kbHome;
    case SDLK_END: return ctrl ? kbCtrlEnd : kbEnd;
    case SDLK_PAGEUP: return ctrl ? kbCtrlPgUp : kbPgUp;
    case SDLK_PAGEDOWN: return ctrl ? kbCtrlPgDn : kbPgDn;
    case SDLK_INSERT: return ctrl ? kbCtrlIns : shift ? kbShiftIns : kbIns;
    case SDLK_DELETE: return ctrl ? kbCtrlDel : shift ? kbShiftDel : kbDel;
    case SDLK_F11: return kbF11;
    case SDLK_F12: return kbF12;
    default: break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) {
    uint16_t n = static_cast<uint16_t>((k.sym - SDLK_F1) * 0x100);
    if (alt) return static_cast<uint16_t>(kbAltF1 + n);
    if (ctrl) return static_cast<uint16_t>(kbCtrlF1 + n);
    if (shift) return static_cast<uint16_t>(kbShiftF1 + n);
    return static_cast<uint16_t>(kbF1 + n);
  }
  bool letter = k.sym >= SDLK_a && k.sym <= SDLK_z, digit = k.sym >= SDLK_0 && k.sym <= SDLK_9;
  if (alt && !ctrl && (letter || digit)) return AltKeyOf(static_cast<char>(k.sym));
  if (ctrl && !alt && letter) return CtrlKeyOf(static_cast<char>(k.sym));
  return 0;
}

class TSdlDisplay : public TDisplay {
 public:
  ~TSdlDisplay() override { Stop(); }
  std::string Name() const override { return "sdl"; }

  bool Start(std::string& error) override {
    if (Window) return true;
    // Without a window system SDL may fall back to a driver whose window nobody sees (and
    // whose keys nobody can press); the caller goes on in text mode instead.
    if (!WindowSystemPresent()) {
      error = "no window: no window system (DISPLAY is not set)";
      return false;
    }
    if (WindowSystemGone) {
      error = "no window: the window system has gone away";
      return false;
    }
    if (!LoadSdl().empty()) {
      error = LoadSdl();
      return false;
    }
    // The picture is small: the software renderer draws only what changed and the window
    // system takes it from shared memory, where a GL renderer draws the whole picture at every
    // present (on a machine without a graphics card, on the processor). The user's
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
    Sdl.SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (Sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no window: ") + Sdl.SDL_GetError();
      return false;
    }
    int scale = ChooseScale();
    // Hidden until the program first looks for input: a graphics screen that a program enters
    // and leaves without waiting (graphics start-up with /E, in a terminal) opens no window for
    // a moment.
    Window = Sdl.SDL_CreateWindow("Nereolog", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, TFramebuffer::Width * scale,
                              TFramebuffer::MaxHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    Hidden = true;
    if (Window) Renderer = Sdl.SDL_CreateRenderer(Window, -1, 0);
    if (Renderer)
      Texture = Sdl.SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  TFramebuffer::Width, TFramebuffer::MaxHeight);
    if (!Texture) {
      error = std::string("no window: ") + Sdl.SDL_GetError();
      Stop();
      return false;
    }
    Sdl.SDL_RenderSetIntegerScale(Renderer, SDL_TRUE);
    SDL_RendererInfo renderer{};
    KeepsPicture = Sdl.SDL_GetRendererInfo(Renderer, &renderer) == 0 && (renderer.flags & SDL_RENDERER_SOFTWARE);
    ShownValid = false;
    Shown.assign(ScreenWidth * ScreenHeight, TScreenCell{});
    SetLogicalHeight(TextPixelsHigh);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (Sdl.SDL_GetWindowWMInfo(Window, &info) && info.subsystem == SDL_SYSWM_X11)
      Descriptor = ConnectionNumber(info.info.x11.display);
    Sdl.SDL_StartTextInput();
    Pixels.assign(TFramebuffer::Width * TFramebuffer::MaxHeight, 0);
    return true;
  }

  void Stop() override {
    if (Texture) Sdl.SDL_DestroyTexture(Texture);
    if (Renderer) Sdl.SDL_DestroyRenderer(Renderer);
    if (Window) {
      Sdl.SDL_DestroyWindow(Window);
      Sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Texture = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    Hidden = false;
    Descriptor = -1;
  }

  // Draws only the cells that differ from what the window shows (the cursor's cell counts as
  // differing when the cursor moves or changes), and presents nothing when none does.
  void Present(const TTextScreen& screen) override {
    if (Lost() || Graphics) return;
    int cursor = screen.CursorVisible ? screen.CursorY * ScreenWidth + screen.CursorX : -1;
    int cursorShape = screen.CursorInsert ? 2 : 1;
    SDL_Rect dirty{ScreenWidth, ScreenHeight, -1, -1};  // in cells: left, top, right, bottom
    for (int row = 0; row < ScreenHeight; ++row)
      for (int col = 0; col < ScreenWidth; ++col) {
        int at = row * ScreenWidth + col;
        TScreenCell cell = screen.ReadCell(col, row);
        bool hasCursor = at == cursor;
        bool hadCursor = at == ShownCursor;
        if (ShownValid && cell == Shown[at] && hasCursor == hadCursor && (!hasCursor || cursorShape == ShownShape))
          continue;
        Shown[at] = cell;
        DrawCell(col, row, cell, hasCursor ? cursorShape : 0);
        dirty = {std::min(dirty.x, col), std::min(dirty.y, row), std::max(dirty.w, col), std::max(dirty.h, row)};
      }
    ShownCursor = cursor;
    ShownShape = cursorShape;
    ShownValid = true;
    if (dirty.w < 0) return;
    Show(TextPixelsHigh, SDL_Rect{dirty.x * 8, dirty.y * 16, (dirty.w - dirty.x + 1) * 8, (dirty.h - dirty.y + 1) * 16});
  }

  bool ShowsGraphics() const override { return true; }
  bool EnterGraphics(std::string&) override {
    Graphics = true;
    return true;
  }
  void PresentGraphics(const TFramebuffer& screen) override {
    if (Lost()) return;
    ShownValid = false;
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | screen.ShownRgb(static_cast<uint8_t>(i));
    for (int y = 0; y < screen.Height(); ++y) {
      const uint8_t* in = screen.Row(y);
      uint32_t* out = &Pixels[y * TFramebuffer::Width];
      for (int x = 0; x < TFramebuffer::Width; ++x) out[x] = colours[in[x] & 15];
    }
    Show(screen.Height(), SDL_Rect{0, 0, TFramebuffer::Width, screen.Height()});
  }
  void LeaveGraphics() override {
    Graphics = false;
    ShownValid = false;
    TextScreen().Dirty = true;
  }

  // The window system's clipboard (it holds the text while the program runs, or a clipboard
  // manager keeps it).
  TClipboardCopy CopyToClipboard(const std::string& utf8) override {
    if (Lost() || !Window) return TClipboardCopy::NoClipboard;
    return Sdl.SDL_SetClipboardText(utf8.c_str()) == 0 ? TClipboardCopy::Copied : TClipboardCopy::NoClipboard;
  }

  bool NextEvent(TDisplayEvent& event) override {
    if (Hidden && !Lost()) {
      Sdl.SDL_ShowWindow(Window);
      Hidden = false;
      Redraw();
    }
    ReadInput();
    if (Queue.empty()) return false;
    event = Queue.front();
    Queue.pop_front();
    return true;
  }
  int InputDescriptor() const override { return Descriptor; }
  int PendingInputTimeoutMs() const override { return !Queue.empty() ? 0 : Descriptor < 0 && !Gone ? 50 : -1; }
  bool InputExhausted() const override { return Gone && Queue.empty(); }
  void ReadInput() override {
    if (Lost()) return;
    SDL_Event e;
    while (Window && Sdl.SDL_PollEvent(&e)) Translate(e);
  }

 private:
  // True once the window system has gone away (its server ended). SDL is not called again then,
  // since every call would end the program inside Xlib: the window is given up as it is, a
  // graphics screen gets Esc as when its window is closed, and then the input ends, as a
  // terminal's does when it closes.
  bool Lost() {
    if (Window && Descriptor >= 0 && ConnectionClosed(Descriptor)) {
      Window = nullptr;
      Renderer = nullptr;
      Texture = nullptr;
      Descriptor = -1;
      Gone = WindowSystemGone = true;
      if (Graphics) Push(deKey, kbEsc, 0, 0, 0, 0);
    }
    return !Window;
  }

  static int ChooseScale() {
    if (const char* s = std::getenv("NEREOLOG_SCALE"); s && std::atoi(s) > 0) return std::atoi(s);
    SDL_Rect usable;
    if (Sdl.SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = std::min(usable.w / TFramebuffer::Width, (usable.h - 40) / TFramebuffer::MaxHeight);
    return scale < 1 ? 1 : scale;
  }

  void SetLogicalHeight(int height) {
    if (height == LogicalHeight) return;
    LogicalHeight = height;
    Sdl.SDL_RenderSetLogicalSize(Renderer, TFramebuffer::Width, height);
  }

  void DrawCell(int col, int row, TScreenCell cell, int cursorShape) {
    uint32_t fore = TextColours[cell.Attr & 15], back = TextColours[(cell.Attr >> 4) & 15];
    for (int y = 0; y < 16; ++y) {
      uint8_t bits = RomFont8x16[cell.Char][y];
      if (cursorShape == 2 || (cursorShape == 1 && y >= 14)) bits = 0xFF;
      uint32_t* out = &Pixels[(row * 16 + y) * TFramebuffer::Width + col * 8];
      for (int x = 0; x < 8; ++x) out[x] = 0xFF000000u | ((bits & (0x80 >> x)) ? fore : back);
    }
  }

  // Uploads the changed part of the picture and presents it. A renderer that keeps its picture
  // between presents (the software one) copies only that part; others copy the whole picture.
  void Show(int height, SDL_Rect changed) {
    bool whole = height != LogicalHeight || !KeepsPicture;
    SetLogicalHeight(height);
    const uint32_t* first = &Pixels[changed.y * TFramebuffer::Width + changed.x];
    Sdl.SDL_UpdateTexture(Texture, &changed, first, TFramebuffer::Width * 4);
    if (whole) {
      SDL_Rect area{0, 0, TFramebuffer::Width, height};
      Sdl.SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
      Sdl.SDL_RenderClear(Renderer);
      Sdl.SDL_RenderCopy(Renderer, Texture, &area, nullptr);
    } else {
      Sdl.SDL_RenderCopy(Renderer, Texture, &changed, &changed);
    }
    Sdl.SDL_RenderPresent(Renderer);
    // Presenting may have read input from the connection: take it now, so the wait sees none pending.
    ReadInput();
  }

  void Push(TDisplayEventKind kind, uint16_t key, uint8_t shift, uint8_t buttons, int x, int y) {
    TDisplayEvent event;
    event.Kind = kind;
    event.KeyCode = key;
    event.Shift = shift;
    event.Buttons = buttons;
    if (!Graphics) {
      x /= 8;
      y /= 16;
    }
    event.X = static_cast<int16_t>(x);
    event.Y = static_cast<int16_t>(y);
    Queue.push_back(event);
  }

  static uint8_t ButtonOf(uint8_t button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return mbLeftButton;
      case SDL_BUTTON_RIGHT: return mbRightButton;
      case SDL_BUTTON_MIDDLE: return mbMiddleButton;
      default: return 0;
    }
  }

  static uint8_t ButtonsOf(uint32_t state) {
    uint8_t b = 0;
    if (state & SDL_BUTTON_LMASK) b |= mbLeftButton;
    if (state & SDL_BUTTON_RMASK) b |= mbRightButton;
    if (state & SDL_BUTTON_MMASK) b |= mbMiddleButton;
    return b;
  }

  void Translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window: Esc in a graphics screen, the quit command in text mode.
        if (Graphics)
          Push(deKey, kbEsc, 0, 0, 0, 0);
        else
          Push(deQuit, 0, 0, 0, 0, 0);
        break;
      case SDL_KEYDOWN:
        if (uint16_t key = SpecialKey(e.key.keysym)) Push(deKey, key, ShiftOf(e.key.keysym.mod), 0, 0, 0);
        break;
      case SDL_TEXTINPUT: {
        // Ctrl and Alt combinations came as key codes with their key-down already.
        if (Sdl.SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) break;
        std::string text;
        if (!Utf8ToCp437(e.text.text, text)) break;
        for (unsigned char c : text) Push(deKey, KeyOfChar(c), ShiftOf(Sdl.SDL_GetModState()), 0, 0, 0);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The buttons after this event, from the event itself: a press and its release that
        // arrive together must not both report the state after the release.
        if (e.type == SDL_MOUSEBUTTONDOWN)
          Held |= ButtonOf(e.button.button);
        else
          Held &= static_cast<uint8_t>(~ButtonOf(e.button.button));
        Push(e.type == SDL_MOUSEBUTTONDOWN ? deMouseDown : deMouseUp, 0, 0, Held, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        Push(deMouseMove, 0, 0, ButtonsOf(e.motion.state), e.motion.x, e.motion.y);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Redraw();
        break;
      default: break;
    }
  }

  void Redraw() {
    SDL_Rect area{0, 0, TFramebuffer::Width, LogicalHeight};
    Sdl.SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    Sdl.SDL_RenderClear(Renderer);
    Sdl.SDL_RenderCopy(Renderer, Texture, &area, nullptr);
    Sdl.SDL_RenderPresent(Renderer);
  }

  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  int Descriptor = -1;
  int LogicalHeight = 0;
  bool Graphics = false;
  uint8_t Held = 0;  // the mouse buttons down, as the button events say
  // What the window shows of the text screen (valid in text mode after a first present).
  std::vector<TScreenCell> Shown;
  int ShownCursor = -1, ShownShape = 0;
  bool ShownValid = false;
  bool KeepsPicture = false;  // the renderer keeps its picture between presents
  bool Hidden = false;        // created hidden, shown when input is first looked for
  bool Gone = false;          // the window system went away while this window was open
  std::vector<uint32_t> Pixels;
  std::deque<TDisplayEvent> Queue;
};

}  // namespace

std::unique_ptr<TDisplay> CreateSdlDisplay() { return std::make_unique<TSdlDisplay>(); }
