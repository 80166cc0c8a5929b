/*
 * Sorts the text of a printer port's setting into a command, a device or a file, by its first
 * character and then by its path.
 */
#include "platform/pc/lpt.h"

#include <cstdlib>

#include "platform/pc/devicetable.h"

namespace {

std::vector<std::string> SplitOnBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      // A run of blanks adds no empty word, so "|lp  -o raw" gives three.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

// Whether an existing path is a character device (lpt_posix.cpp).
bool LptPathIsCharDevice(const std::string& path);

TLptTarget ParseLptTarget(const std::string& value, int port) {
  TLptTarget target;
  if (value.empty()) {
    target.Path = port == 2 ? "/dev/lp1" : "/dev/lp0";
    return target;
  }
  if (value[0] == '|') {
    target.Kind = TLptKind::Command;
    target.Args = SplitOnBlanks(value.substr(1));
    return target;
  }
  target.Path = value;
  // The /dev/ prefix alone decides, so a printer that is absent stays a Device and no File is made
  // in its place.
  target.Kind = value.rfind("/dev/", 0) == 0 || LptPathIsCharDevice(value) ? TLptKind::Device : TLptKind::File;
  return target;
}

TLptTarget LptTarget(int port) {
  return ParseLptTarget(PortSetting(port == 2 ? 5 : 4).Value, port);
}
