// mkres: builds a resource file from a layout description and the texts of one language.
//
// The layout (UTF-8) is written once for all languages; its texts are keys ("@open") looked up
// in the language's text file, so five languages share one layout. Texts are converted to code
// page 437; a character that code page 437 lacks is an error.
//
// Layout syntax: statements of words, numbers, "quoted strings", @text-keys and name=value
// attributes, ending at a line end or ";", with an optional { block } of inner statements.
// "#" starts a comment. A top-level statement is "kind Key arguments..." and stores one object
// under Key (quote a key that holds ";" or "#"). Built in:
//
//   strings Strings { 10 @ok  11 @cancel }                      numbered texts (string list)
//   menubar MenuBar {
//     submenu @file { item @open cmd=102 key=F3 param=@f3; separator; item @exit cmd=1 key=AltX } }
//   statusline StatusLine { def 0 65000 { item @exitkey key=AltX cmd=1 } def 65001 65001 { ... } }
//   dialog Units 20 6 60 15 @units.title [centered] { controls }
//   window Info 10 5 70 15 @info.title number=0 flags=4 palette=2 { controls }
//   controls (x1 y1 x2 y2 first, relative to the dialog):
//     inputline 3 2 20 3 maxlen=10            button 3 6 13 8 @ok cmd=10 [default]
//     radiobuttons 3 2 20 4 @metric @imperial  checkboxes 3 2 20 4 @a @b
//     label 2 1 20 2 @caption link=name        statictext 3 2 30 3 @text
//     scrollbar 30 2 31 8 [min= max= value= pgstep= arstep=]
//     listbox 3 2 20 8 [cols=1] [scrollbar=name]   history 20 2 23 3 link=name id=100
//   Any control: name=N (for link= and scrollbar=; a label without link= links to the control
//   before it), help=N, options=N, state=N, disabled, and type=N extra=u8:1,u16:@n,str:@t to store
//   it under a program's own type number with extra fields after the base's.
//   raw Key 170 { u8 16; i16 -3; u16 0x7FFF; u32 5; str @text; fstr21 @text }   any object
//   helptexts Help { 0 @help.main; 1010 @help.units @help.dialog }   help texts by help context
//     (several texts of one context are joined by line breaks; a text may be longer than 255)
//
// Text file syntax: "key = text" lines; "#" lines are comments; in a text \n, \r, \t, \c
// (character 3: centre the line), \xHH and \\ are escapes. A line that begins with "|" adds a
// line to the text before it: a line break, then what follows the "|" and one blank after it.
//
// Programs add their own kinds (for their own stream types) with RegisterMkresKind and call
// MkresMain from a tool of their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/stream.h"
#include "platform/tv/group.h"

struct TMkresNode {
  std::string Kind;
  std::vector<std::string> Args;             // positional tokens (quoted strings keep a leading '"')
  std::map<std::string, std::string> Attrs;  // name=value
  std::vector<TMkresNode> Children;
  int Line = 0;
  bool Has(const std::string& flag) const;
};

class TMkresContext {
 public:
  std::map<std::string, std::string> Texts;  // text key -> UTF-8 text
  std::set<std::string> Used;                // the keys the layout asked for
  std::vector<std::string> Errors;

  // A text token: @key (looked up), "quoted" or a plain word; converted to code page 437.
  // Longer than `limit` characters is an error (counted strings hold 255).
  std::string Text(const TMkresNode& node, const std::string& token, size_t limit = 255);
  long Number(const TMkresNode& node, const std::string& token);
  uint16_t Key(const TMkresNode& node, const std::string& token);
  TRect Rect(const TMkresNode& node, size_t first = 0);
  void Error(const TMkresNode& node, const std::string& message);

  // Builds a child control of a group and inserts it (used by group kinds).
  void BuildChildren(const TMkresNode& node, TGroup& group);
  // Views of the group being built, by name=.
  std::map<std::string, TView*> Names;
  TView* LastControl = nullptr;
};

using TMkresBuilder = std::function<std::unique_ptr<TStreamable>(const TMkresNode&, TMkresContext&)>;

void RegisterMkresKind(const std::string& kind, TMkresBuilder builder);

// Parses a layout; false with errors ("line N: ...") in the context.
bool ParseLayout(const std::string& source, std::vector<TMkresNode>& nodes, TMkresContext& context);
bool ParseTexts(const std::string& source, std::map<std::string, std::string>& texts, std::vector<std::string>& errors);
// Compiles a layout with texts into resource file bytes; false with errors.
bool CompileResources(const std::string& layout, const std::string& texts, std::vector<uint8_t>& out,
                      std::vector<std::string>& errors);

// The command line: mkres -o OUTPUT LAYOUT TEXTS
int MkresMain(int argc, char** argv);
