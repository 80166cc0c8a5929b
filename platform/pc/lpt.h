// The PC's printer ports LPT1 and LPT2 on the host.
//
// The device table (NEREOLOG_LPT1 / NEREOLOG_LPT2, else nereolog.conf) says where a port's bytes go:
//   "|lp -o raw"   a command that gets the bytes on its standard input; the words are split on
//                  blanks and the program is started directly (no shell sees the text);
//   "/dev/usb/lp0" a device (any path under /dev, or an existing character device), never created;
//   "print.out"    a file; each opening appends, so printouts that share a sheet stay together,
//                  and a printout that cannot be finished is cut off again.
// Unnamed, LPT1 is /dev/lp0 and LPT2 /dev/lp1. A device is opened as it is, never created or
// truncated; a file where a device should be is refused. Print files (*.PRN, *.PDF) go through
// the safe save: a print file is complete or not there, and the file of its name stays until it is.
// Nothing is opened in a way that waits (a FIFO nobody reads is refused). Every failure comes back
// as a result with the reason; nothing here ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/safefile.h"

enum class TLptKind : uint8_t { Device, File, Command };

struct TLptTarget {
  TLptKind Kind = TLptKind::Device;
  std::string Path;               // Device and File
  std::vector<std::string> Args;  // Command: the program and its arguments
};

// The target of a setting's text ("" gives the default of the port).
TLptTarget ParseLptTarget(const std::string& value, int port);
// The target of LPT1 (port 1) or LPT2 (port 2) from the device table.
TLptTarget LptTarget(int port);

// An open output channel of the printer: bytes pass unchanged.
class TPrinterChannel {
 public:
  virtual ~TPrinterChannel() = default;
  // Writes all bytes; false, with the reason in Error, when they could not all be written.
  virtual bool Write(const void* data, size_t size) = 0;
  // Ends the output (a command is waited for); false with the reason on failure.
  virtual bool Close() = 0;
  // Ends a printout given up: a print file is not made (the file of its name stays as it was), a
  // collecting file loses what this printout added; a device or a command is closed as by Close.
  virtual void Abandon() { Close(); }
  std::string Error;  // the reason alone ("write: No space left on device"); the caller names the output
};

// nullptr with the reason when the target cannot be opened.
std::unique_ptr<TPrinterChannel> OpenLptTarget(const TLptTarget& target, std::string& error);
// A print file (a DOS name in the current directory or a host path), written through the safe save:
// it takes the place of the file of its name when it is closed complete. A print file the program
// names replaces a link at its name; one the user named (qdlog print -o) is written through its
// link. See platform/rtl/safefile.h.
std::unique_ptr<TPrinterChannel> CreatePrintFile(const std::string& dosName, TNamedBy namedBy, std::string& error);
// A print file of the program's under a name it found free (a PDF, kept): it never takes the
// place of a file, also of one that came to the name while it was written (its close fails).
std::unique_ptr<TPrinterChannel> CreateNewPrintFile(const std::string& dosName, std::string& error);
// The program's standard output as it has it (descriptor 1), never opened again by a name such as
// /dev/stdout: that would truncate a file it was redirected to, or open another file when it was
// closed. Closing the channel leaves standard output open.
std::unique_ptr<TPrinterChannel> StandardOutputChannel(std::string& error);
