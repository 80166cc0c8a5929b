/*
 * Explains why a serial port would not open and shows the text in a box. PortOpenMessage works
 * from its arguments alone, so it can be tested without devices or a screen; ShowPortOpenError
 * adds the devices present at that moment and places the box.
 */
#include "link/ui/porterror.h"

#include <algorithm>

#include "platform/pc/devicetable.h"
#include "platform/pc/screen.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"

namespace {

constexpr size_t ListedDevices = 3;  // what the box has room for

std::string NameOf(const TSerialPortInfo& port) { return port.StableName.empty() ? port.Device : port.StableName; }

}  // namespace

std::string PortOpenMessage(const std::string& openError, int port, const std::vector<TSerialPortInfo>& found,
                            const TPortErrorTexts& texts) {
  // The emptiness test must come first, since front() of an empty list is undefined.
  std::string example = found.empty() ? "/dev/ttyUSB0" : NameOf(found.front());
  std::string message = openError + "\r\r" + texts.HowToMap + "\r  " + DevicePortName(port) + " = " + example + "\r\r";
  if (found.empty()) return message + texts.NoneFound;
  message += texts.Found;
  for (size_t i = 0; i < std::min(found.size(), ListedDevices); ++i) {
    message += "\r  " + NameOf(found[i]);
    // The group is named only for a device that may not be opened.
    if (!found[i].MayOpen) message += " (" + found[i].Group + ")";
  }
  if (found.size() > ListedDevices) message += "\r  ...";
  return message;
}

void ShowPortOpenError(const std::string& openError, int port, const TPortErrorTexts& texts) {
  std::string message = PortOpenMessage(openError, port, ListSerialPorts(), texts);
  // Without a desktop the whole screen is used. The box shrinks to the area and is centred: in 80
  // by 23 it starts at column 0, row 2.
  TPoint area = DeskTopOf() ? DeskTopOf()->Size : TPoint{ScreenWidth, ScreenHeight};
  int width = std::min(PortErrorBoxWidth, area.X), height = std::min(PortErrorBoxHeight, area.Y);
  int x = (area.X - width) / 2, y = (area.Y - height) / 2;
  MessageBoxRect(TRect(x, y, x + width, y + height), message, mfError | mfOKButton);
}
