// What the table view costs on the fullest logbook (16380 dives): a scroll step as the program
// makes it (the key handled, the whole screen drawn and presented), a sort by a column, and one
// keystroke of the search (all dives searched for the text typed so far). Each is to stay under
// 50 ms; on 132 columns, the widest lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "language/langstrings.h"
#include "logbook/ui/divetableview.h"
#include "logbook/ui/logbookwindow.h"
#include "platform/pc/display_headless.h"
#include "platform/pc/keys.h"
#include "platform/tv/program.h"
#include "platform/tv/register.h"
#include "resources/lang/qd/texts.h"

namespace {

class TBenchHost : public TLogbookHost {
 public:
  explicit TBenchHost(TLogbook& logbook) : Logbook(logbook) {}
  TLogbook* CurrentLogbook() override { return &Logbook; }
  void SetModified() override {}
  const TFormatSettings& Format() override { return Settings; }
  const std::vector<const TDiveDefRec*>& FieldDefs() override { return Defs; }
  const TChoiceList* ChoiceList(int) override { return nullptr; }
  bool RunDialog(const std::string&, void*, bool) override { return false; }
  bool EditDive(TDive&) override { return false; }
  uint16_t Message(const std::string&, uint16_t) override { return cmNo; }

 private:
  TLogbook& Logbook;
  TFormatSettings Settings;
  std::vector<const TDiveDefRec*> Defs;
};

// 16380 dives at some hundred places in a dozen countries, with buddies, notes and activities.
std::unique_ptr<TLogbook> FullLogbook() {
  static const char* const Places[] = {"Blue Hole, Dahab", "Canyon, Dahab", "Thistlegorm", "Ras Mohammed",
                                       "Les Moines", "Cap d'Antibes", "Cenote Dos Ojos", "Manta Point",
                                       "Barracuda Point", "Richelieu Rock", "K\x81stenstra\xE1" "e", "\x8Eg\x84is Riff"};
  static const char* const Countries[] = {"Egypt", "France", "Mexico", "Indonesia", "Malaysia", "Thailand",
                                          "Germany", "Greece", "Croatia", "Malta", "Philippines", "Cuba"};
  static const char* const Buddies[] = {"Ann", "Bob Miller", "Chlo\x82", "Dieter", "Eva", ""};
  auto logbook = std::make_unique<TLogbook>(MaxCollectionSize, 20);
  for (int i = 0; i < MaxCollectionSize; ++i) {
    auto dive = std::make_unique<TDive>();
    dive->DiveNumber = static_cast<int16_t>(i + 1);
    dive->Date = 140000 + i / 3;
    dive->StartTime = static_cast<uint16_t>(480 + (i % 3) * 180);
    dive->Text1 = std::string(Places[i % 12]) + " " + std::to_string(i % 97);
    dive->Text3 = Countries[(i / 7) % 12];
    dive->Text2 = Buddies[i % 6];
    dive->Text4 = "Good visibility, a turtle at the reef's edge and a long safety stop in the current.";
    dive->MaxDepth = static_cast<int16_t>(1000 + (i * 37) % 3000);
    dive->DiveTime = static_cast<int16_t>(30 + i % 40);
    dive->WaterTemp = static_cast<int16_t>(1800 + i % 1000);
    dive->DiveType = static_cast<uint16_t>((i % 3) << 2);
    dive->Activities = static_cast<uint16_t>(i % 4096);
    logbook->AtInsert(logbook->Count(), std::move(dive));
  }
  return logbook;
}

// The program on a 132-column headless screen with the logbook window showing the table.
struct TTableScreen {
  TTableScreen() : Logbook(FullLogbook()), Host(*Logbook) {
    SetLanguageStrings({{StrDateFormat, "dd/mm/yyyy"}, {StrShortDateFormat, "dd/mm/yy"}, {StrTableFirstHead, "No."},
                        {StrTableFirstHead + tcPlace, "Place"}, {StrShore, "Shore"}, {StrBoat, "Boat"},
                        {StrFirstActivity, "Wreck"}, {StrFirstActivity + 1, "Cave"}, {StrFirstActivity + 2, "Reef"}});
    RegisterTvTypes();
    UseHeadlessDisplay().Columns = MaxScreenWidth;
    App = std::make_unique<TProgram>(MaxScreenWidth);
    auto window = std::make_unique<TLogbookWindow>(TRect(0, 0, 80, 23), Host);
    Window = window.get();
    App->InsertWindow(std::move(window));
    Window->List->NewList(Logbook.get());
    Window->ShowTable(true);
  }
  std::unique_ptr<TLogbook> Logbook;
  TBenchHost Host;
  std::unique_ptr<TProgram> App;
  TLogbookWindow* Window = nullptr;
};

TTableScreen& Screen() {
  static TTableScreen screen;
  return screen;
}

// A page down (or back to the top at the end), the screen drawn and presented, as the event
// loop does after each key.
void BM_TableScrollStep(benchmark::State& state) {
  TTableScreen& screen = Screen();
  TDiveTableView& table = *screen.Window->Table;
  for (auto _ : state) {
    TEvent key{};
    key.What = evKeyDown;
    key.KeyCode = table.Focused + 20 >= table.Range ? kbCtrlPgUp : kbPgDn;
    screen.Window->HandleEvent(key);
    screen.App->RedrawAll();
    FlushScreen();
  }
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMillisecond);

// Sorting by the number (the logbook's order), by the place (texts folded for the comparison)
// and by the depth (numbers).
void BM_TableSort(benchmark::State& state) {
  TTableScreen& screen = Screen();
  TTableSort sort{static_cast<TTableColumn>(state.range(0)), false};
  for (auto _ : state) {
    sort.Descending = !sort.Descending;
    screen.Window->SetTableSort(sort);
  }
}
BENCHMARK(BM_TableSort)->Arg(tcNumber)->Arg(tcPlace)->Arg(tcDepth)->Unit(benchmark::kMillisecond);

// One keystroke of the search: a text many dives hold, and one that none holds (every field of
// every dive looked at).
void BM_SearchKeystroke(benchmark::State& state) {
  TTableScreen& screen = Screen();
  const std::string text = state.range(0) ? "dahab" : "zanzibar";
  TDiveSearch search;
  for (auto _ : state) {
    search.Find(*screen.Logbook, screen.Window->Table->Order(), text, 0);
    benchmark::DoNotOptimize(search.Count());
  }
  state.counters["hits"] = search.Count();
}
BENCHMARK(BM_SearchKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
