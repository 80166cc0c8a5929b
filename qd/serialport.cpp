/*
 * Builds the serial port dialog afresh on each pass of a loop until the user accepts or cancels. A
 * pass resolves the four ports to devices, scans the host for adapters, and places both as text
 * lines in the dialog loaded from the language file. The dialog's record carries just the port and
 * the new-dives flag between passes, while the chosen adapter is read from the list itself. Map
 * writes the device table at once and the next pass shows the result, so a later Cancel drops the
 * settings but not the mapping.
 */
#include "qd/serialport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "language/langstrings.h"
#include "platform/pc/devicetable.h"
#include "platform/rtl/dosfiles.h"
#include "platform/tv/button.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "qd/language.h"
#include "qd/optionrecords.h"
#include "resources/lang/qd/texts.h"

namespace {

// The end of a name that does not fit: "...FT232R_USB_UART_A12345-if00-port0".
std::string EndOf(const std::string& text, int width) {
  // At width 10 the 12 characters of "/dev/ttyUSB0" become "...ttyUSB0": three dots and the last
  // 7. The max stops the count going negative when width is below 3.
  if (static_cast<int>(text.size()) <= width) return text;
  return "..." + text.substr(text.size() - static_cast<size_t>(std::max(0, width - 3)));
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string LastPart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Text as long as the field or longer comes back uncut, so a caller with a limit has to cut it
// itself.
std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The devices found, one line each; the dialog owns no data of them (its record stays the same).
class TDeviceList : public TListViewer {
 public:
  TDeviceList(const TRect& bounds, TScrollBar* bar, std::vector<std::string> lines)
      : TListViewer(bounds, 1, nullptr, bar), Lines(std::move(lines)) {
    SetRange(static_cast<int>(Lines.size()));
  }
  std::string GetText(int item, int maxLen) override {
    return item < static_cast<int>(Lines.size()) ? Lines[static_cast<size_t>(item)].substr(0, static_cast<size_t>(maxLen))
                                                 : std::string();
  }

 private:
  std::vector<std::string> Lines;
};

// Centres a box of at most 76 by 12 on the desktop: an area of 80 by 23 gives x 2 and y 5. Those
// dimensions also stand in when there is no desktop.
void ShowWide(const std::string& text, uint16_t options) {
  TPoint area = DeskTopOf() ? DeskTopOf()->Size : TPoint{80, 23};
  int width = std::min(76, area.X), height = std::min(12, area.Y);
  int x = (area.X - width) / 2, y = (area.Y - height) / 2;
  MessageBoxRect(TRect(x, y, x + width, y + height), text, options);
}

}  // namespace

std::string PortDeviceLine(int port, int width) {
  const std::string device = ComDevicePath(port);
  const TDevicePresence presence = DevicePresence(device);
  // Presence is tested before access, so a device that is not there reads as missing and not as
  // forbidden.
  std::string state = !presence.Present ? GetStr(StrDeviceMissing)
                      : presence.MayOpen ? GetStr(StrDevicePresent)
                                         : GetStr(StrDeviceNoAccess) + presence.Group;
  const int stateWidth = 29;  // "kein Zugriff, Gruppe dialout"
  // The name is cut one column short of its field, which keeps a blank before the state: at width
  // 59 it is cut to 29, padded to 30, and the state starts at column 30.
  return Padded(EndOf(device, width - stateWidth - 1), static_cast<size_t>(width - stateWidth)) + state;
}

std::string AdapterLine(const TSerialPortInfo& device, int width) {
  std::string line = Padded(LastPart(device.Device), 10) + Padded(device.Driver, 11) + LastPart(device.StableName);
  if (!device.MayOpen) line += " (" + GetStr(StrDeviceNoAccess) + device.Group + ")";
  return line.substr(0, static_cast<size_t>(width));
}

std::string MappedName(const TSerialPortInfo& device) {
  return device.StableName.empty() ? device.Device : device.StableName;
}

std::string MappedMessage(int port, const std::string& value, const std::string& file) {
  // In a message box \x03 centres the text up to the next \r, so the mapping line is centred and
  // the paragraphs after it are not.
  std::string text = "\x03" + DevicePortName(port) + " = " + value + "\r\r" + GetStr(StrMappedInto) + file;
  const std::string variable = "NEREOLOG_" + DevicePortName(port);
  // A variable that is set but empty counts as not set.
  if (const char* set = std::getenv(variable.c_str()); set && *set) text += "\r\r" + variable + GetStr(StrMappedButVariable);
  // The working directory's file is read instead, unless it is this one (qd runs in the folder).
  if (DeviceTableFile() == "nereolog.conf" && !SameFile("nereolog.conf", file))
    text += "\r\r" + GetStr(StrMappedButHere);
  return text;
}

void RunSerialPortDialog(TDeskSettings& settings, const std::function<std::vector<TSerialPortInfo>()>& scan) {
  // A working copy that outlives each dialog: the port picked before Map is still selected when
  // the dialog returns, and the settings change only on OK.
  TComRecord shown{settings.ComPort, settings.NewDivesOnly};
  for (;;) {
    std::unique_ptr<TDialog> dialog = Language().PreparedDialog("Com");
    if (!dialog) return;
    const int width = dialog->Size.X - ComDeviceColumn - 2;
    for (int port = 0; port < 4; ++port)
      dialog->Insert(std::make_unique<TStaticText>(
          TRect(ComDeviceColumn, ComFirstPortRow + port, ComDeviceColumn + width, ComFirstPortRow + port + 1),
          PortDeviceLine(port, width)));
    const std::vector<TSerialPortInfo> found = scan();
    std::vector<std::string> lines;
    // The list spans columns 3 up to Size.X - 4, which makes it Size.X - 7 wide.
    for (const TSerialPortInfo& device : found) lines.push_back(AdapterLine(device, dialog->Size.X - 7));
    // The notice goes into the lines only, so found stays empty and Map can still tell that there
    // is no device to choose.
    if (lines.empty()) lines.push_back(GetStr(StrNoPortFound));
    // The list comes before Map in the order of Tab, as the layout places it.
    TView* map = dialog->FirstThat([](TView* v) {
      auto* button = dynamic_cast<TButton*>(v);
      return button && button->Command == cmYes;
    });
    const int right = dialog->Size.X - 4;
    auto bar = std::make_unique<TScrollBar>(TRect(right, ComListTop, right + 1, ComListBottom));
    auto list = std::make_unique<TDeviceList>(TRect(3, ComListTop, right, ComListBottom), bar.get(), lines);
    // The dialog takes ownership below; this plain pointer stays valid until the end of the pass
    // and gives Map the focused line.
    TDeviceList* devices = list.get();
    dialog->InsertBefore(std::move(bar), map);
    dialog->InsertBefore(std::move(list), map);

    TComRecord::TBytes record = shown.ToBytes();
    dialog->SetData(record.data());
    const uint16_t result = DeskTopOf()->ExecView(dialog.get());
    // Leaves before GetData, so edits made in this pass are dropped.
    if (result == cmCancel) return;
    dialog->GetData(record.data());
    shown = TComRecord::FromBytes(record.data());
    if (result == cmOK) {
      settings.ComPort = shown.ComPort;
      settings.NewDivesOnly = shown.NewDivesOnly;
      return;
    }
    // Map: the chosen port to the chosen device, then the dialog again with what it now shows.
    if (found.empty() || shown.ComPort > 3) {
      ShowWide("\x03" + GetStr(StrNoPortFound), mfError | mfOKButton);
      continue;
    }
    // The clamp keeps the index within the devices found; its upper bound is at least 0 because an
    // empty scan was turned away above.
    const std::string value = MappedName(found[static_cast<size_t>(std::clamp(devices->Focused, 0, static_cast<int>(found.size()) - 1))]);
    TResult<std::string> written = MapPortInOwnTable(shown.ComPort, value);
    if (written) ShowWide(MappedMessage(shown.ComPort, value, written.Value()), mfInformation | mfOKButton);
    else ShowWide("\x03" + std::string("nereolog.conf") + GetStr(StrNotSaved) + "\r\r" + written.Error(), mfError | mfOKButton);
  }
}
