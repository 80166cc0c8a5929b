/*
 * Compiles a layout and a table of texts into the bytes of a resource file. MkresMain reads both
 * sources and hands them to CompileResources, which parses the texts into a map and the layout
 * into a tree of nodes, then builds an object for each top-level node and puts it into the writer
 * under the node's key. Objects come from builders looked up by the node's first word; a window's
 * builder calls BuildChildren, which looks up its controls in the same table. One TMkresContext
 * goes through the whole build with the texts, the names of controls, the last control and the
 * errors. Errors are gathered rather than thrown, and a single one withholds the output.
 */
#include "tools/mkres/mkres.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/pc/keys.h"
#include "platform/rtl/cp437.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "platform/rtl/standardfiles.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/helpwindow.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/menu.h"
#include "platform/tv/register.h"
#include "platform/tv/resource.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "platform/tv/statusline.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

// Compares whole arguments. A quoted word keeps its opening quote mark as a token, so the text
// "disabled" in quotes is never taken for the flag.
bool TMkresNode::Has(const std::string& flag) const {
  for (const std::string& a : Args)
    if (a == flag) return true;
  return false;
}

namespace {
// The table is built at its first use, so a builder can be registered from another file's static
// initializer, whatever order those run in.
std::map<std::string, TMkresBuilder>& Kinds() {
  static std::map<std::string, TMkresBuilder> kinds;
  return kinds;
}

std::string LineOf(const TMkresNode& node) { return "line " + std::to_string(node.Line) + ": "; }

// ---- extra fields and other type numbers for the program's own controls

void WriteField(TStream& s, const std::string& type, const std::string& value, const TMkresNode& node,
                TMkresContext& ctx) {
  // Signed and unsigned types share a branch because the cast keeps the low bits: i16 with -2 is
  // written as 0xFFFE. A number too large for its field is cut the same way, so u8 with 300 writes
  // 44. For a fixed string the width follows the type name, as in fstr12.
  if (type == "u8") s.WriteU8(static_cast<uint8_t>(ctx.Number(node, value)));
  else if (type == "u16" || type == "i16") s.WriteU16(static_cast<uint16_t>(ctx.Number(node, value)));
  else if (type == "u32" || type == "i32") s.WriteU32(static_cast<uint32_t>(ctx.Number(node, value)));
  else if (type == "str") s.WriteStr(ctx.Text(node, value));
  else if (type.rfind("fstr", 0) == 0 && type.size() > 4) s.WriteFixedStr(ctx.Text(node, value), static_cast<size_t>(std::atoi(type.c_str() + 4)));
  else ctx.Error(node, "unknown field type \"" + type + "\"");
}

// Reads the "extra" attribute as a comma list of type:value, as in extra=u8:1,u16:500, and writes
// the fields in that order. Only the first colon divides an item, so a value may hold more of
// them. A comma always ends an item; a text with a comma has to come in through an @key.
std::vector<uint8_t> ExtraBytes(const TMkresNode& node, TMkresContext& ctx) {
  TMemoryStream s;
  auto found = node.Attrs.find("extra");
  if (found == node.Attrs.end()) return {};
  std::stringstream list(found->second);
  std::string item;
  while (std::getline(list, item, ',')) {
    size_t colon = item.find(':');
    if (colon == std::string::npos) {
      ctx.Error(node, "extra field \"" + item + "\" needs type:value");
      continue;
    }
    WriteField(s, item.substr(0, colon), item.substr(colon + 1), node, ctx);
  }
  return s.Data;
}

// Loader for type numbers that are only written here; no object is made from them.
std::unique_ptr<TStreamable> NoLoad(TStream&) { return nullptr; }

// A Base control stored under another type number, with extra bytes behind its own. Whatever loads
// that type must read Base's fields first and then the extra ones, in the order the layout lists
// them.
template <class Base>
class TRetyped : public Base {
 public:
  template <class... A>
  explicit TRetyped(uint16_t type, std::vector<uint8_t> extra, A&&... args)
      : Base(std::forward<A>(args)...), Type(type), Extra(std::move(extra)) {}
  uint16_t StreamType() const override { return Type; }
  void Store(TStream& s) const override {
    Base::Store(s);
    s.Write(Extra.data(), Extra.size());
  }
  uint16_t Type;
  std::vector<uint8_t> Extra;
};

// Makes a plain T, or a TRetyped<T> when the node has a "type" attribute. Both come back as T, so
// the builders treat them alike. The "extra" attribute is read only together with "type".
template <class T, class... A>
std::unique_ptr<T> Make(const TMkresNode& node, TMkresContext& ctx, A&&... args) {
  auto type = node.Attrs.find("type");
  if (type == node.Attrs.end()) return std::make_unique<T>(std::forward<A>(args)...);
  uint16_t number = static_cast<uint16_t>(ctx.Number(node, type->second));
  // Several controls may share a number, and a type that has a real loader keeps it.
  if (!IsTypeRegistered(number)) RegisterType(number, NoLoad);
  return std::make_unique<TRetyped<T>>(number, ExtraBytes(node, ctx), std::forward<A>(args)...);
}

// The numeric attributes replace a whole field and the bare words then change single bits, so this
// order matters: with state=0 and disabled, sfDisabled is still set at the end. Builders call this
// after the constructor, whose defaults stay where the node says nothing.
void Common(TView& view, const TMkresNode& node, TMkresContext& ctx) {
  auto attr = [&](const char* name) { return node.Attrs.find(name); };
  if (auto a = attr("help"); a != node.Attrs.end()) view.HelpCtx = static_cast<uint16_t>(ctx.Number(node, a->second));
  if (auto a = attr("options"); a != node.Attrs.end()) view.Options = static_cast<uint16_t>(ctx.Number(node, a->second));
  if (auto a = attr("state"); a != node.Attrs.end()) view.State = static_cast<uint16_t>(ctx.Number(node, a->second));
  if (auto a = attr("grow"); a != node.Attrs.end()) view.GrowMode = static_cast<uint8_t>(ctx.Number(node, a->second));
  if (node.Has("disabled")) view.State |= sfDisabled;
  if (node.Has("centered")) view.Options |= ofCentered;
  if (node.Has("noselect")) view.Options &= static_cast<uint16_t>(~ofSelectable);
}

// The bare words that set a view's flags; they stand among the arguments but are never texts.
bool IsViewFlag(const std::string& word) {
  // A new flag word has to be added here too, or radio buttons and check boxes would show it as
  // one of their items. An item that really reads "default" can be written in quotes, since its
  // token then starts with the quote mark.
  for (const char* flag : {"disabled", "centered", "noselect", "default", "broadcast", "leftjust", "noshadow"})
    if (word == flag) return true;
  return false;
}

// Positional text arguments after the rectangle (cluster items).
std::vector<std::string> Items(const TMkresNode& node, TMkresContext& ctx, size_t first) {
  // Items may stand as arguments, from index first on, or as inner "item" statements; the
  // arguments come first. The callers pass 4 to step over the rectangle's coordinates.
  std::vector<std::string> items;
  for (size_t i = first; i < node.Args.size(); ++i)
    if (!IsViewFlag(node.Args[i])) items.push_back(ctx.Text(node, node.Args[i]));
  for (const TMkresNode& child : node.Children)
    if (child.Kind == "item" && !child.Args.empty()) items.push_back(ctx.Text(child, child.Args[0]));
  return items;
}

// Finds a control of the same window by its name. BuildChildren enters a name only once its
// control is inserted, so the target must stand earlier in the layout. A missing attribute gives
// null without an error, an unknown name null with one.
TView* Named(TMkresContext& ctx, const TMkresNode& node, const char* attr) {
  auto a = node.Attrs.find(attr);
  if (a == node.Attrs.end()) return nullptr;
  auto found = ctx.Names.find(a->second);
  if (found == ctx.Names.end()) {
    ctx.Error(node, std::string(attr) + "=" + a->second + " names no control before it");
    return nullptr;
  }
  return found->second;
}

// Calls itself for each submenu, so menus nest as deep as the layout's braces. A faulty entry is
// reported and left out, and the rest is still checked.
TMenu BuildMenu(const TMkresNode& node, TMkresContext& ctx) {
  TMenu menu;
  for (const TMkresNode& child : node.Children) {
    if (child.Kind == "separator") {
      menu.Items.push_back(NewLine());
    } else if (child.Kind == "item") {
      if (child.Args.empty()) {
        ctx.Error(child, "item needs a text");
        continue;
      }
      auto attr = [&](const char* n) { auto a = child.Attrs.find(n); return a == child.Attrs.end() ? std::string() : a->second; };
      // An absent attribute reads as an empty string. Key, param and help have a default for that;
      // cmd goes straight to Number, which reports the empty string, so each item must name its
      // command.
      TMenuItem item = NewItem(ctx.Text(child, child.Args[0]), static_cast<uint16_t>(ctx.Number(child, attr("cmd"))),
                               attr("key").empty() ? 0 : ctx.Key(child, attr("key")),
                               attr("param").empty() ? "" : ctx.Text(child, attr("param")),
                               static_cast<uint16_t>(attr("help").empty() ? 0 : ctx.Number(child, attr("help"))));
      item.Disabled = child.Has("disabled");
      menu.Items.push_back(item);
    } else if (child.Kind == "submenu") {
      if (child.Args.empty()) {
        ctx.Error(child, "submenu needs a text");
        continue;
      }
      TMenu sub = BuildMenu(child, ctx);
      TMenuItem item = NewSubMenu(ctx.Text(child, child.Args[0]), std::move(sub.Items));
      menu.Items.push_back(item);
    } else {
      ctx.Error(child, "unknown menu entry \"" + child.Kind + "\"");
    }
  }
  return menu;
}

// Runs its body once per process, however many layouts are compiled. A builder registered under
// one of these names before the first compile is replaced here; one registered afterwards stays.
void RegisterBuiltInKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTvTypes();
  RegisterMkresKind("strings", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto list = std::make_unique<TStringList>();
    for (const TMkresNode& child : node.Children) {
      // Each inner statement: number text [number text ...]
      std::vector<std::string> tokens = child.Args;
      // The parser takes the first word of a statement as its kind, so here the kind is really the
      // first number. Put back in front, 100 "Yes" 101 "No" gives four tokens and thus two pairs.
      tokens.insert(tokens.begin(), child.Kind);
      if (tokens.size() % 2 != 0) ctx.Error(child, "strings need number and text pairs");
      for (size_t i = 0; i + 1 < tokens.size(); i += 2)
        list->Put(static_cast<uint16_t>(ctx.Number(child, tokens[i])), ctx.Text(child, tokens[i + 1]));
    }
    return list;
  });
  RegisterMkresKind("helptexts", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto help = std::make_unique<THelpTexts>();
    for (const TMkresNode& child : node.Children) {
      // Each inner statement: context text [text ...]
      if (child.Args.empty()) ctx.Error(child, "a help context needs its text");
      std::string text;
      // Each further text starts a new line: "a" "b" becomes a, a line end and b. The limit of
      // 0xFFFF replaces Text's default and applies to each piece, not to the joined text.
      for (const std::string& token : child.Args) text += (text.empty() ? "" : "\n") + ctx.Text(child, token, 0xFFFF);
      help->Put(static_cast<uint16_t>(ctx.Number(child, child.Kind)), text);
    }
    return help;
  });
  RegisterMkresKind("menubar", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    // The bar takes the top row of the screen, so the node needs no rectangle.
    return Make<TMenuBar>(node, ctx, TRect(0, 0, ScreenWidth, 1), BuildMenu(node, ctx));
  });
  RegisterMkresKind("statusline", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    std::vector<TStatusDef> defs;
    for (const TMkresNode& child : node.Children) {
      if (child.Kind != "def" || child.Args.size() < 2) {
        ctx.Error(child, "statusline holds \"def MIN MAX { items }\"");
        continue;
      }
      TStatusDef def;
      def.Min = static_cast<uint16_t>(ctx.Number(child, child.Args[0]));
      def.Max = static_cast<uint16_t>(ctx.Number(child, child.Args[1]));
      // The first word of an inner statement is not looked at; the text is the argument after it.
      // Without a text the entry gets an empty one, and without a key it gets 0, but cmd is
      // required because Number refuses an empty string.
      for (const TMkresNode& item : child.Children) {
        auto attr = [&](const char* n) { auto a = item.Attrs.find(n); return a == item.Attrs.end() ? std::string() : a->second; };
        def.Items.push_back({item.Args.empty() ? std::string() : ctx.Text(item, item.Args[0]),
                             attr("key").empty() ? static_cast<uint16_t>(0) : ctx.Key(item, attr("key")),
                             static_cast<uint16_t>(ctx.Number(item, attr("cmd")))});
      }
      defs.push_back(std::move(def));
    }
    return Make<TStatusLine>(node, ctx, TRect(0, ScreenHeight - 1, ScreenWidth, ScreenHeight), std::move(defs));
  });
  // Returns the builder for a dialog or a plain window; they differ only in the class made. The
  // rectangle is arguments 0 to 3 and the title argument 4, as the key of a top-level node has
  // been taken off before.
  auto group = [](bool dialog) {
    return [dialog](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
      TRect r = ctx.Rect(node);
      std::string title = node.Args.size() > 4 ? ctx.Text(node, node.Args[4]) : std::string();
      std::unique_ptr<TWindow> window;
      if (dialog)
        window = Make<TDialog>(node, ctx, r, title);
      else
        window = Make<TWindow>(node, ctx, r, title, 0);
      auto attr = [&](const char* n) { return node.Attrs.find(n); };
      if (auto a = attr("flags"); a != node.Attrs.end()) window->Flags = static_cast<uint8_t>(ctx.Number(node, a->second));
      if (auto a = attr("number"); a != node.Attrs.end()) window->Number = static_cast<int>(ctx.Number(node, a->second));
      if (auto a = attr("palette"); a != node.Attrs.end()) window->Palette = static_cast<int>(ctx.Number(node, a->second));
      Common(*window, node, ctx);
      if (node.Has("noshadow")) window->State &= static_cast<uint16_t>(~sfShadow);
      // Names hold plain pointers to controls and count within one window only. Clearing them
      // keeps a link from reaching into another window, and the enclosing window gets its own back
      // afterwards. LastControl needs no such saving: in a nested build, BuildChildren sets it to
      // this window as soon as it is inserted.
      auto savedNames = ctx.Names;
      ctx.Names.clear();
      ctx.LastControl = nullptr;
      ctx.BuildChildren(node, *window);
      ctx.Names = savedNames;
      // The first selectable control has the focus when the dialog opens.
      window->SetCurrent(nullptr);
      window->SelectNext(true);
      return window;
    };
  };
  RegisterMkresKind("dialog", group(true));
  RegisterMkresKind("window", group(false));
  RegisterMkresKind("inputline", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto a = node.Attrs.find("maxlen");
    TRect r = ctx.Rect(node);
    // Without maxlen the text may be as long as the field is wide less 2: a field 22 columns wide
    // takes 20 characters.
    auto v = Make<TInputLine>(node, ctx, r, a == node.Attrs.end() ? r.Width() - 2 : static_cast<int>(ctx.Number(node, a->second)));
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("button", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    // Unlike a menu item, a button may leave out cmd and then gets command 0.
    auto cmd = node.Attrs.find("cmd");
    uint8_t flags = node.Has("default") ? bfDefault : bfNormal;
    if (node.Has("broadcast")) flags |= bfBroadcast;
    if (node.Has("leftjust")) flags |= bfLeftJust;
    auto v = Make<TButton>(node, ctx, ctx.Rect(node), node.Args.size() > 4 ? ctx.Text(node, node.Args[4]) : "",
                           static_cast<uint16_t>(cmd == node.Attrs.end() ? 0 : ctx.Number(node, cmd->second)), flags);
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("radiobuttons", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto v = Make<TRadioButtons>(node, ctx, ctx.Rect(node), Items(node, ctx, 4));
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("checkboxes", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto v = Make<TCheckBoxes>(node, ctx, ctx.Rect(node), Items(node, ctx, 4));
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("statictext", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto v = Make<TStaticText>(node, ctx, ctx.Rect(node), node.Args.size() > 4 ? ctx.Text(node, node.Args[4]) : "");
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("label", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    // Without a link attribute the label belongs to the control built just before it, so it must
    // follow its control in the layout. A label for a control further up needs link= with that
    // control's name.
    TView* link = node.Attrs.count("link") ? Named(ctx, node, "link") : ctx.LastControl;
    auto v = Make<TLabel>(node, ctx, ctx.Rect(node), node.Args.size() > 4 ? ctx.Text(node, node.Args[4]) : "", link);
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("scrollbar", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto v = Make<TScrollBar>(node, ctx, ctx.Rect(node));
    auto num = [&](const char* n, int fallback) {
      auto a = node.Attrs.find(n);
      return a == node.Attrs.end() ? fallback : static_cast<int>(ctx.Number(node, a->second));
    };
    v->SetParams(num("value", 0), num("min", 0), num("max", 0), num("pgstep", 1), num("arstep", 1));
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("listbox", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    auto cols = node.Attrs.find("cols");
    // The cast also gives null for a named control that is not a scroll bar; the list box is then
    // made without one.
    auto* bar = dynamic_cast<TScrollBar*>(Named(ctx, node, "scrollbar"));
    auto v = Make<TListBox>(node, ctx, ctx.Rect(node), cols == node.Attrs.end() ? 1 : static_cast<int>(ctx.Number(node, cols->second)), bar);
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("history", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    // Takes the control before it unless a link is given, as a label does, but only an input line
    // counts; anything else leaves the link null.
    auto* link = dynamic_cast<TInputLine*>(node.Attrs.count("link") ? Named(ctx, node, "link") : ctx.LastControl);
    auto id = node.Attrs.find("id");
    auto v = Make<THistory>(node, ctx, ctx.Rect(node), link, static_cast<uint8_t>(id == node.Attrs.end() ? 0 : ctx.Number(node, id->second)));
    Common(*v, node, ctx);
    return v;
  });
  RegisterMkresKind("raw", [](const TMkresNode& node, TMkresContext& ctx) -> std::unique_ptr<TStreamable> {
    // A plain object of a program's type: its fields as the inner statements say.
    class TRaw : public TStreamable {
     public:
      uint16_t Type = 0;
      std::vector<uint8_t> Bytes;
      uint16_t StreamType() const override { return Type; }
      void Store(TStream& s) const override { s.Write(Bytes.data(), Bytes.size()); }
    };
    auto raw = std::make_unique<TRaw>();
    // CompileResources has already taken off the key, so the first argument left is the type
    // number. It skips a null object without a message of its own, which is why the error is
    // entered here.
    if (node.Args.empty()) {
      ctx.Error(node, "raw needs a type number");
      return nullptr;
    }
    raw->Type = static_cast<uint16_t>(ctx.Number(node, node.Args[0]));
    if (!IsTypeRegistered(raw->Type)) RegisterType(raw->Type, NoLoad);
    TMemoryStream s;
    // A field statement may give several values of its type: u16 1 2 writes two fields. The bytes
    // follow the order of the layout with nothing between them.
    for (const TMkresNode& field : node.Children)
      for (const std::string& value : field.Args) WriteField(s, field.Kind, value, field, ctx);
    raw->Bytes = s.Data;
    return raw;
  });
}

// ---- tokens

struct TToken {
  // Separators are the bare ";", "{" and "}". A text that began with a quote keeps that one mark
  // in front, so a quoted ";" differs from the separator and the parser needs no other sign.
  std::string Text;
  int Line;
};
}  // namespace

// A later registration of the same kind replaces the earlier one.
void RegisterMkresKind(const std::string& kind, TMkresBuilder builder) { Kinds()[kind] = std::move(builder); }

// Only notes the error. The callers go on with 0, an empty text or null, so that one run reports
// as many mistakes as it can; CompileResources then gives out no bytes.
void TMkresContext::Error(const TMkresNode& node, const std::string& message) { Errors.push_back(LineOf(node) + message); }

// Turns a token into CP437 text. @key is looked up in the texts, a leading quote mark is dropped,
// and a bare word stands for itself, so a quoted "@x" is the literal text. The limit is checked
// after the conversion and so counts characters: an é is two bytes in UTF-8 but one here.
std::string TMkresContext::Text(const TMkresNode& node, const std::string& token, size_t limit) {
  std::string utf8;
  if (!token.empty() && token[0] == '@') {
    auto found = Texts.find(token.substr(1));
    if (found == Texts.end()) {
      Error(node, "no text \"" + token.substr(1) + "\"");
      return {};
    }
    utf8 = found->second;
    // Marks the text as used; CompileResources reports the keys that never get here.
    Used.insert(found->first);
  } else if (!token.empty() && token[0] == '"') {
    utf8 = token.substr(1);
  } else {
    utf8 = token;
  }
  std::string out, why;
  if (!Utf8ToCp437(utf8, out, &why)) Error(node, "text " + token + ": " + why);
  if (out.size() > limit) Error(node, "text " + token + " is longer than " + std::to_string(limit) + " characters");
  return out;
}

long TMkresContext::Number(const TMkresNode& node, const std::string& token) {
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 0);
  // Base 0 accepts 0x10 as 16 and reads a leading zero as octal, so 010 is 8. The empty token
  // needs its own test, because strtol stops at once at its terminating zero and it would pass as
  // a number. The second test refuses leftovers, as in 12a.
  if (token.empty() || *end != 0) {
    Error(node, "\"" + token + "\" is not a number");
    return 0;
  }
  return v;
}

// Tries the fixed names, then function keys, then Alt or Ctrl with one character, and last a plain
// number. A misspelt name therefore ends up in Number and is reported there as not a number.
uint16_t TMkresContext::Key(const TMkresNode& node, const std::string& token) {
  static const std::map<std::string, uint16_t> names = {
      {"Esc", kbEsc}, {"Enter", kbEnter}, {"Tab", kbTab}, {"ShiftTab", kbShiftTab}, {"Back", kbBack},
      {"Up", kbUp}, {"Down", kbDown}, {"Left", kbLeft}, {"Right", kbRight}, {"Home", kbHome}, {"End", kbEnd},
      {"PgUp", kbPgUp}, {"PgDn", kbPgDn}, {"Ins", kbIns}, {"Del", kbDel}, {"F11", kbF11}, {"F12", kbF12},
      {"AltF3", kbAltF3}, {"AltSpace", kbAltSpace}};
  if (auto found = names.find(token); found != names.end()) return found->second;
  auto fkey = [&](const std::string& prefix, uint16_t base) -> int {
    if (token.rfind(prefix, 0) != 0) return -1;
    int n = std::atoi(token.c_str() + prefix.size());
    // Turning the number back into text refuses spellings such as F01 or F1x, which atoi would
    // accept. F11 and F12 lie outside this range and come from the table of names.
    if (n < 1 || n > 10 || std::to_string(n) != token.substr(prefix.size())) return -1;
    // Neighbouring function keys are 0x100 apart: F10 is the base plus 0x900.
    return base + (n - 1) * 0x100;
  };
  for (auto [prefix, base] : {std::pair<const char*, uint16_t>{"ShiftF", kbShiftF1}, {"CtrlF", kbCtrlF1}, {"AltF", kbAltF1}, {"F", kbF1}})
    if (int k = fkey(prefix, base); k >= 0) return static_cast<uint16_t>(k);
  // AltF without a number has failed as a function key, since atoi gave 0, and is taken here as
  // Alt with the letter F. A result of 0 means no such key and lets the search go on.
  if (token.size() == 4 && token.rfind("Alt", 0) == 0)
    if (uint16_t k = AltKeyOf(token[3])) return k;
  if (token.size() == 5 && token.rfind("Ctrl", 0) == 0)
    if (uint16_t k = CtrlKeyOf(token[4])) return k;
  return static_cast<uint16_t>(Number(node, token));
}

TRect TMkresContext::Rect(const TMkresNode& node, size_t first) {
  if (node.Args.size() < first + 4) {
    Error(node, node.Kind + " needs x1 y1 x2 y2");
    return {};
  }
  return TRect(static_cast<int>(Number(node, node.Args[first])), static_cast<int>(Number(node, node.Args[first + 1])),
               static_cast<int>(Number(node, node.Args[first + 2])), static_cast<int>(Number(node, node.Args[first + 3])));
}

// Builds the children in layout order and inserts them in that order. Links depend on it, since
// Names and LastControl know only what has been inserted so far.
void TMkresContext::BuildChildren(const TMkresNode& node, TGroup& group) {
  for (const TMkresNode& child : node.Children) {
    auto kind = Kinds().find(child.Kind);
    if (kind == Kinds().end()) {
      Error(child, "unknown kind \"" + child.Kind + "\"");
      continue;
    }
    std::unique_ptr<TStreamable> object = kind->second(child, *this);
    // The object stays owned by its first pointer until it is known to be a view. A null or an
    // object of another sort, such as a string list, is reported and freed by leaving the
    // iteration; only a view is released and handed to the group.
    auto* view = dynamic_cast<TView*>(object.get());
    if (!view) {
      Error(child, child.Kind + " is not a view");
      continue;
    }
    object.release();
    group.Insert(std::unique_ptr<TView>(view));
    if (auto name = child.Attrs.find("name"); name != child.Attrs.end()) Names[name->second] = view;
    // Labels and static texts are passed over, so a static text between a control and its label
    // does not break the link.
    if (child.Kind != "label" && child.Kind != "statictext") LastControl = view;
  }
}

// Splits the source into tokens first and then builds the tree from them. The result is false as
// soon as the context holds an error.
bool ParseLayout(const std::string& source, std::vector<TMkresNode>& nodes, TMkresContext& ctx) {
  // Tokens, with ";" and line ends as statement ends.
  std::vector<TToken> tokens;
  int line = 1;
  for (size_t i = 0; i < source.size();) {
    char c = source[i];
    if (c == '\n') {
      // A line end closes the statement like ";", so an opening brace must stand on the line of
      // its statement. Inside braces each line is a statement of its own.
      tokens.push_back({";", line++});
      ++i;
    } else if (c == '#') {
      while (i < source.size() && source[i] != '\n') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '{' || c == '}' || c == ';') {
      tokens.push_back({std::string(1, c), line});
      ++i;
    } else {
      std::string word;
      bool quoted = false;
      while (i < source.size()) {
        char d = source[i];
        if (d == '"') {
          quoted = !quoted;
          // The quote mark is kept only at the start of a token: "OK" becomes a mark followed by
          // OK, and "" the mark alone, so an empty text still counts as an argument. In title="a
          // b" the quotes merely hold the words together and the token is title=a b.
          if (word.empty() || word.back() != '=') word += quoted && word.empty() ? "\"" : "";
          ++i;
          continue;
        }
        // Leaves the separator unread for the outer loop, so text{ splits into a word and a brace
        // without a space between them.
        if (!quoted && (std::isspace(static_cast<unsigned char>(d)) || d == '{' || d == '}' || d == ';' || d == '#')) break;
        // Inside quotes a backslash takes the next character as it is, which allows a quote mark
        // in a text. It knows no codes: \n gives the letter n here, unlike in the texts file.
        if (quoted && d == '\\' && i + 1 < source.size()) {
          word.push_back(source[i + 1]);
          i += 2;
          continue;
        }
        // A quoted text may run over line ends, which stay in it; its token gets the number of the
        // line it ends on.
        if (d == '\n') ++line;
        word.push_back(d);
        ++i;
      }
      if (quoted) ctx.Errors.push_back("line " + std::to_string(line) + ": unterminated string");
      tokens.push_back({word, line});
    }
  }
  size_t pos = 0;
  // Reads statements until the block's closing brace, or to the end of the tokens at the top
  // level. Nested calls share pos, so the outer block goes on right behind the inner one.
  std::function<void(std::vector<TMkresNode>&, bool)> parseBlock = [&](std::vector<TMkresNode>& into, bool inner) {
    while (pos < tokens.size()) {
      if (tokens[pos].Text == ";") {
        ++pos;
        continue;
      }
      if (tokens[pos].Text == "}") {
        if (!inner) ctx.Errors.push_back("line " + std::to_string(tokens[pos].Line) + ": \"}\" without \"{\"");
        ++pos;
        if (inner) return;
        continue;
      }
      TMkresNode node;
      node.Line = tokens[pos].Line;
      // Whatever comes first becomes the kind, even a number. The strings and helptexts builders
      // rely on this.
      node.Kind = tokens[pos++].Text;
      while (pos < tokens.size() && tokens[pos].Text != ";" && tokens[pos].Text != "{" && tokens[pos].Text != "}") {
        const std::string& t = tokens[pos++].Text;
        size_t eq = t.find('=');
        // Only a bare word with something before its "=" is an attribute; a quoted "a=b" remains a
        // text. If an attribute is given twice, the last one counts.
        if (eq != std::string::npos && eq > 0 && t[0] != '"' && t[0] != '@')
          node.Attrs[t.substr(0, eq)] = t.substr(eq + 1);
        else
          node.Args.push_back(t);
      }
      if (pos < tokens.size() && tokens[pos].Text == "{") {
        ++pos;
        parseBlock(node.Children, true);
      }
      into.push_back(std::move(node));
    }
    // Each block still open at the end adds this message, so two missing braces give it twice.
    if (inner) ctx.Errors.push_back("missing \"}\" at the end");
  };
  parseBlock(nodes, false);
  return ctx.Errors.empty();
}

// Reads lines of the form key = text into the map. A line starting with "|" adds a further line to
// the text before it, and blank lines and those starting with "#" are skipped. Faulty lines are
// reported and reading goes on.
bool ParseTexts(const std::string& source, std::map<std::string, std::string>& texts, std::vector<std::string>& errors) {
  std::istringstream in(source);
  std::string line, lastKey;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with DOS line ends would otherwise carry the carriage return into each text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    bool more = line[start] == '|';
    if (more && lastKey.empty()) {
      errors.push_back("line " + std::to_string(number) + ": \"|\" continues no text");
      continue;
    }
    // For a continuation the "|" takes the place of the "=", so the code below cuts out the text
    // of both kinds of line alike.
    size_t eq = more ? start : line.find('=');
    if (eq == std::string::npos) {
      errors.push_back("line " + std::to_string(number) + ": expected key = text");
      continue;
    }
    std::string key = more ? lastKey : line.substr(start, eq - start);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    size_t textStart = eq + 1;
    // Drops a single space only; further ones belong to the text. The line a =  b, with two spaces
    // after the sign, gives the key a and a text that starts with one space.
    if (textStart < line.size() && line[textStart] == ' ') ++textStart;
    std::string raw = line.substr(textStart), text;
    for (size_t i = 0; i < raw.size(); ++i) {
      // A backslash at the very end of the line has nothing to escape and stays in the text.
      if (raw[i] != '\\' || i + 1 >= raw.size()) {
        text.push_back(raw[i]);
        continue;
      }
      char e = raw[++i];
      switch (e) {
        case 'n': text.push_back('\n'); break;
        case 'r': text.push_back('\r'); break;
        case 't': text.push_back('\t'); break;
        case 'c': text.push_back('\x03'); break;
        case 'x':
          // Both digits must lie within the line and be hexadecimal, so stoi cannot fail: \x41
          // gives A. Otherwise the error is noted and the characters after the x are read as
          // ordinary text.
          if (i + 2 < raw.size() + 0 && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
              std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
            text.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
            i += 2;
          } else {
            errors.push_back("line " + std::to_string(number) + ": \\x needs two hex digits");
          }
          break;
        default: text.push_back(e); break;
      }
    }
    if (more) {
      // lastKey stays as it is, so any number of "|" lines can follow one another.
      texts[key] += "\n" + text;
      continue;
    }
    if (texts.count(key)) errors.push_back("line " + std::to_string(number) + ": text \"" + key + "\" given twice");
    texts[key] = text;
    lastKey = key;
  }
  return errors.empty();
}

// The texts are parsed first because the builders look them up. A syntax error in either source
// ends the work before anything is built, which spares messages that would only follow from it.
// The caller's bytes are set on success alone.
bool CompileResources(const std::string& layout, const std::string& texts, std::vector<uint8_t>& out,
                      std::vector<std::string>& errors) {
  RegisterBuiltInKinds();
  TMkresContext ctx;
  std::vector<std::string> textErrors;
  if (!ParseTexts(texts, ctx.Texts, textErrors)) {
    for (const std::string& e : textErrors) errors.push_back("texts: " + e);
    return false;
  }
  std::vector<TMkresNode> nodes;
  if (!ParseLayout(layout, nodes, ctx)) {
    errors = ctx.Errors;
    return false;
  }
  TResourceWriter writer;
  for (const TMkresNode& node : nodes) {
    if (node.Args.empty()) {
      ctx.Error(node, node.Kind + " needs a key");
      continue;
    }
    auto kind = Kinds().find(node.Kind);
    if (kind == Kinds().end()) {
      ctx.Error(node, "unknown kind \"" + node.Kind + "\"");
      continue;
    }
    // A key may be quoted, for keys holding characters the layout gives a meaning (";", "#").
    std::string key = node.Args[0][0] == '"' ? node.Args[0].substr(1) : node.Args[0];
    // The builder gets a copy without the key, so its arguments have the same positions as those
    // of a control inside a window: the rectangle at 0 to 3 and a text at 4.
    TMkresNode rest = node;
    rest.Args.erase(rest.Args.begin());
    std::unique_ptr<TStreamable> object = kind->second(rest, ctx);
    if (!object) continue;
    if (TResult<> put = writer.Put(key, object.get()); !put) ctx.Error(node, put.Error());
  }
  // A text no part of the layout asks for would be missing from the file without a word (a
  // string's number not yet listed, a misspelt key).
  for (const auto& [key, text] : ctx.Texts)
    if (!ctx.Used.count(key)) ctx.Errors.push_back("texts: \"" + key + "\" is given but the layout does not use it");
  errors = ctx.Errors;
  if (!errors.empty()) return false;
  out = writer.Finish();
  return true;
}

namespace {
// Binary mode passes the bytes on unchanged; both parsers cope with carriage returns themselves.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}
}  // namespace

int MkresMain(int argc, char** argv) {
  // Has to come before the first file is opened. A new file takes the lowest free descriptor, so
  // with standard error closed at the start, a file could get its number and receive the messages.
  OpenClosedStandardDescriptors();
  std::string output;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A last "-o" without a name counts as an input, and the check below then ends in the usage
    // message. Wrong usage returns 2, a failed run 1.
    if (a == "-o" && i + 1 < argc) output = argv[++i];
    else inputs.push_back(a);
  }
  if (output.empty() || inputs.size() != 2) {
    std::cerr << "usage: mkres -o OUTPUT LAYOUT TEXTS\n";
    return 2;
  }
  std::string layout, texts;
  if (!ReadFile(inputs[0], layout)) {
    std::cerr << inputs[0] << ": cannot read\n";
    return 1;
  }
  if (!ReadFile(inputs[1], texts)) {
    std::cerr << inputs[1] << ": cannot read\n";
    return 1;
  }
  std::vector<uint8_t> bytes;
  std::vector<std::string> errors;
  if (!CompileResources(layout, texts, bytes, errors)) {
    // The layout's name stands before every message; those about the texts themselves are told
    // apart by the "texts: " that follows it.
    for (const std::string& e : errors) std::cerr << inputs[0] << ": " << e << "\n";
    return 1;
  }
  // The output is touched only after the whole compile has succeeded, so a faulty layout leaves an
  // earlier resource file as it was.
  TResult<> saved =
      SaveFileSafely(output, 4096, [&](TStream& s) { s.Write(bytes.data(), bytes.size()); }, TNamedBy::User);
  if (!saved) {
    std::cerr << output << ": " << saved.Error() << "\n";
    return 1;
  }
  return 0;
}
