// divesim: a dive computer on a pseudo-terminal. Prints the path of its pty on the first line,
// then serves downloads until stopped: NEREOLOG_COM2=<path> qd downloads from it.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/readfile.h"
#include "platform/rtl/standardfiles.h"
#include "tools/divesim/image_builder.h"
#include "tools/divesim/session.h"
#include "tools/divesim/squaredives.h"

namespace {

// Set from a signal handler and handed to Run, which ends the serving.
std::atomic<bool> Stop{false};
// Null until main has a simulator to serve with, which is why the handler tests it.
TSimulator* Simulator = nullptr;

void OnStop(int) { Stop = true; }
void OnAgain(int) {
  if (Simulator) Simulator->Trigger();
}

const char* Usage =
    "usage: divesim [SCENARIO.json] [options]\n"
    "A dive computer on a pseudo-terminal. Prints the pty's path, then sends its memory each time\n"
    "the PC listens at 19200 baud (press Enter or send SIGUSR1 to send again) and answers the\n"
    "command protocol. Without a scenario it serves the built-in demo.\n"
    "  --kind AA|C6        image kind (overrides the scenario)\n"
    "  --model N           model code (decimal or 0x..)\n"
    "  --fault F           checksum, noise, cut, markers, counter or silent (repeatable)\n"
    "  --once              end after one download and its commands\n"
    "  --delay S           seconds from the PC listening to the header (default 0.3)\n"
    "  --repeat S          send again after S idle seconds while the PC's line is at 19200 baud\n"
    "  --log FILE          also append the event lines to FILE\n"
    "  --memory-out FILE   write the computer's memory (2048 bytes) at the end\n"
    "  --dump FILE         write the memory as a 2048-byte dump file and exit\n"
    "  --image FILE        write the image it would send (without header) and exit\n";

// A failed open leaves the stream in its failed state, so the single test at the end reports that
// as well.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// Gives exit code 1 for a failure in the work itself; errors in the arguments end with 2 and the
// usage text.
int Fail(const std::string& message) {
  std::cerr << "divesim: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before any other file is opened: the system gives out the lowest free descriptor, so
  // with standard output closed a later file would take its number and receive what is printed.
  OpenClosedStandardDescriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  // The demo serves unless a scenario file on the command line replaces it as a whole.
  TScenario scenario = DemoScenario();
  TSimOptions options;
  std::string logPath, memoryOut, dumpPath, imagePath;
  // Kept apart from the scenario and applied after the loop, so --kind and --model win even when
  // they stand before the scenario file.
  std::optional<uint8_t> kind, model;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Takes the next argument and moves i onto it, so the loop does not read the value as an
      // option of its own. a still refers to the option, which the message names.
      auto value = [&]() -> std::string {
        if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
        return args[++i];
      };
      if (a == "--help" || a == "-h") {
        std::cout << Usage;
        return FinishStandardOutput("divesim", 0);
      } else if (a == "--kind") {
        std::string k = value();
        if (k != "AA" && k != "C6") throw std::runtime_error("--kind is AA or C6");
        kind = k == "AA" ? KindMemory : KindRecords;
      } else if (a == "--model") {
        // Base 0 lets the prefix decide, so 0x10 and 16 are the same model. Text that is no number
        // throws and ends in the usage message.
        model = static_cast<uint8_t>(std::stoul(value(), nullptr, 0));
      } else if (a == "--fault") {
        // Each use sets one more flag, so repeated faults add up.
        std::string f = value();
        TSimFaults& faults = options.Faults;
        if (f == "checksum") faults.WrongChecksum = true;
        else if (f == "noise") faults.Noise = true;
        else if (f == "cut") faults.Cut = true;
        else if (f == "markers") faults.SurplusMarkers = true;
        else if (f == "counter") faults.CounterLow = true;
        else if (f == "silent") faults.NoAnswer = true;
        else throw std::runtime_error("unknown fault '" + f + "'");
      } else if (a == "--once") {
        options.Once = true;
      } else if (a == "--delay") {
        options.StartDelay = std::stod(value());
      } else if (a == "--repeat") {
        options.Repeat = std::stod(value());
      } else if (a == "--log") {
        logPath = value();
      } else if (a == "--memory-out") {
        memoryOut = value();
      } else if (a == "--dump") {
        dumpPath = value();
      } else if (a == "--image") {
        imagePath = value();
      } else if (!a.empty() && a[0] == '-') {
        throw std::runtime_error("unknown option " + a);
      } else {
        // A scenario fills 2 KB of memory; a file of a megabyte is none.
        TResult<std::string> text = ReadSmallFile(a, 1 << 20);
        if (!text) throw std::runtime_error(a + ": cannot read the scenario (" + text.Error() + ")");
        std::string error;
        auto parsed = ParseScenario(text.Value(), error);
        if (!parsed) throw std::runtime_error(a + ": " + error);
        scenario = *parsed;
      }
    }
  } catch (const std::exception& e) {
    // Also reached by the exceptions of stoul and stod for a value that does not convert.
    std::cerr << "divesim: " << e.what() << "\n" << Usage;
    return 2;
  }

  if (kind) scenario.Kind = *kind;
  if (model) scenario.Model = *model;
  // The tables are looked for only when a dive is made up, so other scenarios run without them.
  // This has to come before an image is built, since the stops become part of the dives.
  if (std::any_of(scenario.Dives.begin(), scenario.Dives.end(), [](const TSimDive& d) { return d.Square.has_value(); })) {
    // The stops of made-up dives come from the computer's model, over the distribution's tables.
    std::vector<std::string> missing = MissingTableFiles("");
    if (missing.empty()) {
      AddModelStops(scenario, ReadDecoTables(""));
    } else {
      // Only a warning: the run goes on with these dives lacking the model's stops.
      std::cerr << "divesim: the decompression model's table file " << missing[0]
                << " is not in the working directory, beside divesim nor in ../share/nereolog: made-up dives "
                   "ascend without the model's stops\n";
    }
  }
  if (scenario.Kind == KindRecords)
    if (TResult<std::vector<uint8_t>> image = BuildRecordsImage(scenario); !image) return Fail(image.Error());
  // Filled by position, so the order must match the fields of TBuildFaults: the surplus marker
  // first, then the low counter.
  TBuildFaults build{options.Faults.SurplusMarkers, options.Faults.CounterLow};
  // Writes the memory whatever the kind is, and needs neither a simulator nor a pty.
  if (!dumpPath.empty()) {
    TComputerMemory memory = BuildMemory(scenario, build);
    return WriteFile(dumpPath, memory.data(), memory.size()) ? 0 : Fail(dumpPath + ": cannot write");
  }

  std::ofstream logFile;
  if (!logPath.empty()) logFile.open(logPath, std::ios::app);
  // Holds logFile by reference; logFile is declared before the simulators that use this callback
  // and so outlives them. Each line is flushed at once, so the log is current even if the process
  // is killed.
  options.Log = [&](const std::string& line) {
    std::cerr << "divesim: " << line << std::endl;
    if (logFile) logFile << line << std::endl;
  };
  // The simulator is built here but not opened, so no pty is created for writing the image.
  if (!imagePath.empty()) {
    TSimulator sim(scenario, options);
    std::vector<uint8_t> image = sim.ImageToSend();
    return WriteFile(imagePath, image.data(), image.size()) ? 0 : Fail(imagePath + ": cannot write");
  }
  // Lets Enter start another send; it is set only on the path that really serves.
  options.WatchStandardInput = true;
  TSimulator sim(scenario, options);
  std::string error = sim.Open();
  if (!error.empty()) return Fail(error);
  // The path is the only thing printed on standard output when serving, and endl flushes it, so a
  // script reading through a pipe gets it before the first download. The messages for people go to
  // standard error.
  std::cout << sim.Path() << std::endl;
  std::cerr << "divesim: a " << (scenario.Kind == KindRecords ? "kind-0xC6" : "kind-0xAA") << " computer, model 0x"
            << std::hex << int{scenario.Model} << std::dec << ", " << scenario.Dives.size()
            << " dives; try NEREOLOG_COM2=" << sim.Path() << " qd" << std::endl;

  // Signal handlers only set flags.
  Simulator = &sim;
  // Installed after Simulator is set, so that a SIGUSR1 arriving from here on finds the simulator
  // to trigger.
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  std::signal(SIGUSR1, OnAgain);
  // Blocks while serving; the code below runs only once it has returned.
  sim.Run(Stop);
  // Written after serving, so the file shows the memory with the changes that the PC's commands
  // made to it, not as it was built.
  if (!memoryOut.empty()) {
    const TComputerMemory& m = sim.Computer().Memory;
    if (!WriteFile(memoryOut, m.data(), m.size())) return Fail(memoryOut + ": cannot write");
  }
  return 0;
}
