// qdlog profile: the samples of one dive and, with --model, what the dive computer's
// decompression model showed at each of them; or the profile window as a picture, or the dive
// told in words as the profile window's T tells it.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "graphics/screen.h"
#include "language/units.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/framebuffer.h"
#include "platform/rtl/cp437.h"
#include "platform/rtl/dosfiles.h"
#include "platform/rtl/safefile.h"
#include "profile/decomodel.h"
#include "profile/samples.h"
#include "profile/shippedtables.h"
#include "profile/tablefile.h"
#include "profile/ui/profilepicture.h"
#include "profile/ui/profilewords.h"
#include "tools/qdlog/command.h"
#include "tools/qdlog/qdlanguage.h"

namespace {

// The columns must keep the order in which PrintCsv writes the fields; the first three are also
// the whole header without the model. The eight sat columns stand for the elements of Saturation.
const char* const CsvModelHeader =
    "sample,pressureWord,classWord,decoLevel,noStopTime,stopTime,ascentTime,sat1,sat2,sat3,sat4,sat5,sat6,sat7,sat8,"
    "loadingMask,cnsPercent";

struct TOptions {
  std::string path;
  long number = 0;
  bool model = false;
  bool csv = false;
  std::string png;  // the window's picture goes here instead of the samples
  bool describe = false;  // the dive in words instead of the samples
  // -1 means not given, which lets RunProfile refuse --language without --describe; Describe turns
  // it into language 0.
  int language = -1;      // of --language, for the words
  TFormatSettings format;  // the units of --imperial
};

// Accepts an optional minus and digits only, so "-12" passes while "-", "+5" and "1a" do not. At
// most six characters keep std::stol from throwing on range, and number is left alone on refusal.
bool ParseNumber(const std::string& text, long& number) {
  if (text.empty() || text.size() > 6) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t k = start; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  number = std::stol(text);
  return true;
}

// One fixed place for each mark, with a dot where it is absent, so the table's columns stay
// aligned: "R..B" is a sample with the first and last marks.
std::string Marks(const TProfileSample& s) {
  std::string m;
  m += IsMarked(MarkRbt, s) ? 'R' : '.';
  m += IsMarked(MarkUp, s) ? 'U' : '.';
  m += IsMarked(MarkDown, s) ? 'D' : '.';
  m += IsMarked(MarkBreathing, s) ? 'B' : '.';
  return m;
}

// Writes the stored words as they are, without units, so --imperial makes no difference to this
// form.
void PrintCsv(const TProfileDive& p, bool model) {
  std::cout << (model ? CsvModelHeader : "sample,pressureWord,classWord") << "\n";
  // LastSample is an index, not a count, so the loop includes it.
  for (int k = 0; k <= p.LastSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    std::cout << k << ',' << s.PressureWord << ',' << s.ClassWord;
    if (model) {
      std::cout << ',' << int(s.DecoLevel) << ',' << s.NoStopTime << ',' << s.StopTime << ',' << s.AscentTime;
      // Without the cast a uint8_t would go to the stream as a character instead of a number.
      for (uint8_t sat : s.Saturation) std::cout << ',' << int(sat);
      std::cout << ',' << int(s.LoadingMask) << ',' << int(s.CnsPercent);
    }
    std::cout << '\n';
  }
}

void PrintTable(const TDive& dive, const TProfileDive& p, bool model, bool imperial) {
  // Turns pressure into depth at 10 m or 33 ft a unit: a pressure of 2.5 is shown as 25.0 m or
  // 82.5 ft.
  const double factor = imperial ? 33.0 : 10.0;
  const char* unit = imperial ? "ft" : "m";
  char line[256];
  std::snprintf(line, sizeof line, "dive %d: %d samples, deepest %.1f %s, water %.2f C (header), %s\n",
                dive.DiveNumber, p.LastSample + 1, p.MaxPressure * factor, unit, p.HeaderWaterTemp,
                p.NitroxActive ? "nitrox" : "air");
  std::cout << line;
  std::cout << "sample   time   depth marks  B W T";
  if (model) std::cout << "  deco stop  nst stop  asc  sat1 sat2 sat3 sat4 sat5 sat6 sat7 sat8  load  cns";
  std::cout << "\n";
  for (int k = 0; k <= p.LastSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    // Samples are 20 seconds apart, so sample 7 is at 140 seconds and shows as 2:20.
    const int seconds = k * 20;
    std::snprintf(line, sizeof line, "%6d %3d:%02d %7.1f  %s  %d %d %d", k, seconds / 60, seconds % 60,
                  SamplePressure(s) * factor, Marks(s).c_str(), BubbleClass(s), WorkClass(s), TempClass(s));
    std::cout << line;
    // These columns hold model results only after RunDecoModel has filled the samples, which
    // RunProfile does before printing when --model is given.
    if (model) {
      // The stop depth is derived from the level, the altitude class and the units. Its unit is
      // padded to two places so that "m" and "ft" keep the columns in step.
      std::snprintf(line, sizeof line, "  %4d %2d%-2s %4d %4d %4d ", s.DecoLevel,
                    StopDepthShown(p.AltitudeClass, imperial, s.DecoLevel), unit, s.NoStopTime, s.StopTime,
                    s.AscentTime);
      std::cout << line;
      for (uint8_t sat : s.Saturation) {
        std::snprintf(line, sizeof line, " %4d", sat);
        std::cout << line;
      }
      std::snprintf(line, sizeof line, "  %02X  %4d", s.LoadingMask, s.CnsPercent);
      std::cout << line;
    }
    std::cout << "\n";
  }
}

// The one dive of the picture: the window has no other to step to.
class TOneDive : public TDiveCursor {
 public:
  // Holds a reference only: the dive must outlive the cursor. RunProfile's logbook owns it until
  // the picture is written.
  explicit TOneDive(TDive& dive) : Shown(dive) {}
  TDive* Dive() const override { return &Shown; }
  bool CanStep(int) const override { return false; }
  void Step(int) override {}

 private:
  TDive& Shown;
};

// The profile window of the dive, drawn on a graphics screen that no display shows, as a PNG.
int WritePicture(TDive& dive, const TOptions& o, const std::string& tables) {
  LoadProgramTexts("the picture's labels are left out");
  // The order counts: the headless display is chosen first, then the framebuffer gets the
  // display's hooks, and only then are graphics set up on it.
  UseHeadlessDisplay();
  Framebuffer().SetHooks(DisplayGraphicsHooks());
  TGraphics graphics(Framebuffer());
  GraphicsInit(graphics, false);
  TOneDive one(dive);
  // The picture is built in memory and saved only when drawing gave no error, so a dive that
  // cannot be drawn leaves an existing file as it was.
  std::vector<uint8_t> png;
  std::string error = ProfilePicturePng(graphics, one, NameAndExtension(o.path), o.format, o.model, tables, png);
  if (!error.empty()) return Fail(o.path + ": dive " + std::to_string(o.number) + ": " + error);
  TResult<> saved =
      SaveFileSafely(o.png, 1 << 16, [&](TStream& out) { out.Write(png.data(), png.size()); }, TNamedBy::User);
  return saved ? 0 : Fail(o.png + ": " + saved.Error());
}

// The dive in words, in the language of --language (English without), one fact a line.
int Describe(const TDive& dive, const TProfileDive& profile, TOptions& o, const std::string& tables) {
  // Loaded before the words are made. It also works on o.format, which is why the options are not
  // const here.
  if (!LoadQdLanguage(o.language < 0 ? 0 : static_cast<unsigned>(o.language), o.format)) return 1;
  // Changed table files matter only when the model ran; without --model the tables path was never
  // looked up.
  const bool changed = o.model && !ChangedTableFiles(tables).empty();
  // The lines come in code page 437 and are converted one by one for standard output.
  for (const std::string& line :
       ProfileInWords({dive, profile, o.format, NameAndExtension(o.path), o.model, changed, false}))
    std::cout << Cp437GlyphsToUtf8(line) << '\n';
  return 0;
}

// Parses the options, finds the dive and hands it to one of four outputs: picture, words, CSV or
// table. Every refusal and failure returns before any samples or words are printed.
int RunProfile(const std::vector<std::string>& args) {
  TOptions o;
  bool haveNumber = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // An option without its value, or a second --png, matches no branch of its own and falls to
    // the dash test, a usage error. A dash followed by a digit passes that test, so "-5" can be a
    // dive number. The first plain argument is the path, the second the number; a third is
    // refused.
    if (a == "--png" && k + 1 < args.size() && o.png.empty()) o.png = args[++k];
    else if (a == "--model") o.model = true;
    else if (a == "--csv") o.csv = true;
    else if (a == "--describe") o.describe = true;
    else if (a == "--language" && k + 1 < args.size() && LanguageOfOption(args[k + 1]) >= 0)
      o.language = LanguageOfOption(args[++k]);
    else if (a == "--imperial") o.format.Units = usImperial;
    else if (a == "--metric") o.format.Units = usMetric;
    else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) return UsageError("profile");
    else if (o.path.empty()) o.path = a;
    else if (!haveNumber && ParseNumber(a, o.number)) haveNumber = true;
    else return UsageError("profile");
  }
  if (o.path.empty() || !haveNumber) return UsageError("profile");
  // The words are a form of their own: neither a table nor a picture; the language is theirs.
  if (o.describe ? o.csv || !o.png.empty() : o.language >= 0) return UsageError("profile");
  // Done before the logbook is loaded, so that --png cannot name the logbook itself and overwrite
  // it.
  if (OutputReplacesInput(o.png, {o.path})) return 1;
  std::string tables;
  // The tables are looked for only with --model; otherwise the path stays empty and a missing
  // table does not stop the command.
  if (o.model && !FindModelTables(tables)) return 1;
  std::unique_ptr<TLogbook> logbook = LoadLogbookOrComplain(o.path);
  if (!logbook) return 1;
  // The pointer belongs to the logbook, which must stay alive until the output is done.
  TDive* dive = logbook->FirstThat([&](const TDive* d) { return d->DiveNumber == o.number; });
  if (!dive) return Fail(o.path + ": no dive number " + std::to_string(o.number));
  // The picture takes the dive itself, with the model flag and tables, so it branches off before
  // the profile is loaded here. Being first, it also takes precedence over --csv.
  if (!o.png.empty()) return WritePicture(*dive, o, tables);
  auto profile = std::make_unique<TProfileDive>();
  if (!LoadProfileDive(*dive, *profile)) return Fail(o.path + ": dive " + std::to_string(o.number) + " has no profile");
  // Fills the model's fields in the samples, so it must come after loading and before any of the
  // outputs below reads them.
  if (o.model) RunDecoModel(*profile, nullptr, tables);
  if (o.describe) return Describe(*dive, *profile, o, tables);
  if (o.csv) {
    PrintCsv(*profile, o.model);
  } else {
    PrintTable(*dive, *profile, o.model, o.format.Imperial());
  }
  return 0;
}

TCommandRegistrar Registrar({"profile",
                             "FILE.LOG N [--model] [--csv] [--imperial] [--png OUT.png | --describe [--language e|f|d|i|s]]",
                             "the samples of dive number N; with --model what the computer's decompression model "
                             "showed at each (deco level, no-stop, stop and ascent time, saturations, CNS); with "
                             "--png the profile window as qd draws it (after the model run with --model), "
                             "as a 640 x 480 picture; with --describe the dive in words, a fact a line (after "
                             "--model with the computer's stops), as the profile window's T tells it",
                             &RunProfile});

}  // namespace
