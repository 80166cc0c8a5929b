// qdlink: downloads the dives of a dive computer on a COM port into a logbook file, with the
// download operation of the logbook program (interrupt mode, or polled with --alt).
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "link/download.h"
#include "link/link.h"
#include "link/serial.h"
#include "link/transfer.h"
#include "logbook/logbook.h"
#include "platform/rtl/standardfiles.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/dosfiles.h"
#include "platform/pc/wait.h"

namespace {

const char* Usage =
    "usage: qdlink FILE.LOG [--port 1..4] [--alt] [--irq N] [--dump] [--all] [--first N] [--yes] [--timeout S]\n"
    "Waits for the dive computer's memory on COMn (NEREOLOG_COMn names the device), decodes the\n"
    "new dives into FILE.LOG (created when missing) and saves it.\n"
    "  --alt        polled transfer (/A)        --irq N    IRQ number (/Q:N)\n"
    "  --dump       also write the dump (/D)    --all      not only dives newer than the last\n"
    "  --first N    first number for an empty logbook    --yes  accept another computer's dives\n"
    "  --timeout S  give up after S seconds (default 60), as the user's cancel would\n";

// Hands the exit code back so that callers can write "return Fail(...)". The codes tell scripts
// what happened: 1 for a file or line that cannot be used, 2 for bad arguments, 3 for the time
// limit, 4 for a failed transfer, 5 for another computer's dives.
int Fail(const std::string& message, int code = 1) {
  std::cerr << "qdlink: " << message << "\n";
  return code;
}

// Why a transfer that ended without the memory failed, in words (the program's message box
// shows a language text instead).
std::string TransferFailure(const TLink& link, const TTransfer& transfer) {
  // The order matters: a lost line is asked for first, then the flags the link collected, and the
  // checksum is what remains when none of them is set. Call this only for a result that is neither
  // done nor cancelled, or it would blame the checksum.
  if (transfer.Result() == TransferLineLost) return "the line hung up during the transfer (" + transfer.LineLost() + ")";
  if (link.State.LineError) return "the data arrived garbled (a parity, framing or overrun error on the line)";
  if (link.State.LengthError) return "the computer sent another length than its memory has";
  return "the memory arrived with a wrong checksum";
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string file;
  bool dump = false, yes = false;
  int16_t first = 1;
  double timeout = 60;
  TDecodeContext context;
  int port = 1;
  bool polled = false, irqOverride = false;
  unsigned irqNumber = 0;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      auto value = [&]() -> std::string {
        // Taking the value moves i on, so the loop does not read it again as an argument of its
        // own. Whatever follows is taken, even a word that begins with a dash.
        if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
        return args[++i];
      };
      if (a == "--help") {
        std::cout << Usage;
        return FinishStandardOutput("qdlink", 0);
      } else if (a == "--port") {
        // Ports count from 1 for the user and from 0 inside: --port 2 is kept as 1, and the
        // waiting message adds the 1 again.
        port = std::stoi(value()) - 1;
      } else if (a == "--alt") {
        polled = true;
      } else if (a == "--irq") {
        irqOverride = true;
        irqNumber = static_cast<unsigned>(std::stoi(value()) & 15);
      } else if (a == "--dump") {
        dump = true;
      } else if (a == "--all") {
        context.NewDivesOnly = false;
      } else if (a == "--first") {
        first = static_cast<int16_t>(std::stoi(value()));
      } else if (a == "--yes") {
        yes = true;
      } else if (a == "--timeout") {
        timeout = std::stod(value());
      } else if (file.empty() && a[0] != '-') {
        // Only the first bare word names the logbook; a second one falls through to the unknown
        // argument error.
        file = a;
      } else {
        throw std::runtime_error("unknown argument " + a);
      }
    }
  } catch (const std::exception& e) {
    // Numbers that std::stoi or std::stod cannot read or hold throw too, so they end here with the
    // usage text.
    std::cerr << "qdlink: " << e.what() << "\n" << Usage;
    return 2;
  }
  if (file.empty()) {
    std::cerr << Usage;
    return 2;
  }

  RegisterLogbookTypes();
  std::unique_ptr<TLogbook> logbook;
  if (FileExists(file)) {
    TResult<std::unique_ptr<TLogbook>> read = ReadLogbookFile(file);
    // An existing logbook that cannot be read ends the run here, before the transfer. Going on
    // with an empty one would replace the user's file at the save.
    if (!read) return Fail(file + ": " + read.Error());
    logbook = std::move(read).Value();
  } else {
    // Nothing is created on disk yet; the file first appears at the save, so a failed download
    // leaves no empty logbook behind.
    logbook = std::make_unique<TLogbook>();
  }

  // The steady clock keeps the limit right when the system time is changed. The limit covers
  // opening the line as well as the transfer.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  auto late = [&] { return std::chrono::steady_clock::now() >= deadline; };

  TLink link;
  SetUpLink(link, TLinkProgram::Qd, port, polled, irqOverride, irqNumber);
  SwitchOnModemControl(link);
  TTransferHooks hooks;
  // Must be set before the hooks go to the transfer. The stepped loop below asks late() itself, so
  // one deadline serves both modes.
  hooks.KeyPending = late;  // the user's key in the polled mode: here the time limit
  TTransfer transfer(link, hooks);
  std::string error = transfer.Open();
  if (!error.empty()) {
    transfer.Close();
    return Fail(error);
  }
  std::cerr << "qdlink: waiting for the computer on COM" << link.State.Port + 1 << "\n";
  uint16_t result;
  if (polled) {
    result = transfer.RunPolled();
  } else {
    // Step returns 0 while the transfer goes on. The clock is looked at only after such a step, so
    // a transfer that ends just at the limit still counts.
    while ((result = transfer.Step()) == 0) {
      if (late()) {
        result = TransferCancelled;
        break;
      }
      WaitForSources(50);
    }
  }
  transfer.Close();

  // These two stand in for the program's questions to the user and must be set before
  // FinishDownload, which is given the context.
  context.ConfirmOtherComputer = [&] { return yes; };
  context.AskFirstNumber = [&] { return first; };
  // Called for every result, failed and cancelled ones included; the result is judged afterwards.
  // New dives go into the logbook in memory only, so each early return below leaves the file as it
  // was.
  TDownloadOutcome outcome = FinishDownload(result, link.Image, *logbook, context, dump);
  // A dump that could not be written is reported but does not stop the run: the dives are still
  // saved.
  if (!outcome.Dump) std::cerr << "qdlink: dump " << outcome.DumpName << ": " << outcome.Dump.Error() << "\n";
  else if (!outcome.DumpName.empty()) std::cout << "dump " << outcome.DumpName << "\n";
  if (result == TransferCancelled) return Fail("no download (cancelled)", 3);
  if (result != TransferDone) return Fail("the transfer failed: " + TransferFailure(link, transfer) + "; nothing added", 4);
  if (outcome.Decoded.Declined) return Fail("the logbook belongs to another computer; nothing added (--yes adds)", 5);
  // The kind goes through int to print as a number and not as a character, and std::dec is needed
  // so that the counts after it are not shown in hex.
  std::cout << "result " << result << ", kind 0x" << std::hex << int{link.Image.Kind} << std::dec << ", "
            << outcome.Decoded.Inserted << " new dives, " << logbook->Count() << " in the logbook\n";
  TResult<> saved = WriteLogbookFile(file, *logbook);
  if (!saved) return Fail(file + ": " + saved.Error());
  return 0;
}
