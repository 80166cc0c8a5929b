#include "export/uddf.h"

#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <map>

#include "logbook/diveops.h"
#include "platform/rtl/cp437.h"
#include "platform/rtl/madeahead.h"
#include "profile/decomodel.h"

namespace {

// The writer of libxml2 over the sink, of a document or of a part of one; after the first failure
// every call does nothing.
class TXmlOut {
 public:
  TXmlOut(TExportSink sink, bool document) : Sink(std::move(sink)) {
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(&TXmlOut::WriteTo, nullptr, this, nullptr);
    Writer = buffer ? xmlNewTextWriter(buffer) : nullptr;
    if (!Writer) {
      if (buffer) xmlOutputBufferClose(buffer);
      Failed = true;
      return;
    }
    Check(xmlTextWriterSetIndent(Writer, 1));
    Check(xmlTextWriterSetIndentString(Writer, BAD_CAST " "));
    if (document) Check(xmlTextWriterStartDocument(Writer, nullptr, "UTF-8", nullptr));
  }
  ~TXmlOut() {
    if (Writer) xmlFreeTextWriter(Writer);
  }
  // Ends what is open and flushes it to the sink; false when anything failed.
  bool Finish() {
    if (Writer && !Failed) Check(xmlTextWriterEndDocument(Writer));
    if (Writer && !Failed) Check(xmlTextWriterFlush(Writer));
    return !Failed;
  }

  void Start(const char* name) {
    if (!Failed) Check(xmlTextWriterStartElement(Writer, BAD_CAST name));
  }
  void End() {
    if (!Failed) Check(xmlTextWriterEndElement(Writer));
  }
  void Attribute(const char* name, const std::string& value) {
    if (!Failed) Check(xmlTextWriterWriteAttribute(Writer, BAD_CAST name, BAD_CAST value.c_str()));
  }
  // <name>text</name>; the writer escapes what XML needs escaped.
  void Element(const char* name, const std::string& text) {
    if (!Failed) Check(xmlTextWriterWriteElement(Writer, BAD_CAST name, BAD_CAST text.c_str()));
  }
  // An empty element (<infinity/>) or one with a reference (<link ref="site_1"/>).
  void Empty(const char* name) {
    Start(name);
    End();
  }
  void Link(const char* name, const std::string& ref) {
    Start(name);
    Attribute("ref", ref);
    End();
  }
  // Whether what follows goes on lines of its own, indented by its depth.
  void Indent(bool on) {
    if (!Failed) Check(xmlTextWriterSetIndent(Writer, on ? 1 : 0));
  }
  // Markup that another TXmlOut wrote (a dive, made in parallel with the others).
  void Written(const std::string& markup) {
    if (!Failed) Check(xmlTextWriterWriteRaw(Writer, BAD_CAST markup.c_str()));
  }

  bool Failed = false;

 private:
  static int WriteTo(void* context, const char* data, int size) {
    auto* self = static_cast<TXmlOut*>(context);
    return self->Sink(data, static_cast<size_t>(size)) ? size : -1;
  }
  void Check(int result) {
    if (result < 0) Failed = true;
  }
  TExportSink Sink;
  xmlTextWriterPtr Writer = nullptr;
};

// libxml2 prints a line of its own ("I/O error : write error") when the sink refuses bytes; the
// export's caller reports the failure with the output's name and reason instead.
class TQuietXmlErrors {
 public:
  TQuietXmlErrors() : Function(xmlGenericError), Context(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &Ignore);
  }
  ~TQuietXmlErrors() { xmlSetGenericErrorFunc(Context, Function); }
  TQuietXmlErrors(const TQuietXmlErrors&) = delete;
  TQuietXmlErrors& operator=(const TQuietXmlErrors&) = delete;

 private:
  static void Ignore(void*, const char*, ...) {}
  xmlGenericErrorFunc Function;
  void* Context;
};

constexpr double CelsiusToKelvin = 273.15;

// The breathing gas of a dive, from its profile: air, or the nitrox mix (21 % and 22 % .. 50 % in
// steps of 2) of the header's mix index on a dive with the nitrox mark. -1: unknown (no profile).
int MixPercent(const TDive& dive) {
  if (!dive.Profile || dive.Profile->Count() == 0) return -1;
  const bool nitroxCapable = ((dive.ModelFlags >> 4) & 0x0F) == 0x0F;
  if (!nitroxCapable || (dive.DiveType & DiveTypeNitrox) == 0) return 21;
  if (dive.Profile->Count() < 24) return -1;
  const int mix = dive.Profile->Bytes[23] & 0x0F;  // header offset 25, after the two count bytes
  return mix == 0 ? 21 : 20 + 2 * mix;
}

std::string MixId(int percent) { return percent == 21 ? "mix_air" : "mix_ean" + std::to_string(percent); }

std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r\n"), last = s.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The buddy text may name several buddies: "Anna Berg, Carl & Dora".
std::vector<std::string> BuddyNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t k = 0; k <= text.size(); ++k) {
    if (k == text.size() || std::string(",;&/+").find(text[k]) != std::string::npos) {
      std::string name = Trimmed(text.substr(start, k - start));
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      start = k + 1;
    }
  }
  return names;
}

// Altitude classes 1..4 (0 - 700 m, 700 - 1500 m, 1500 - 2400 m, 2400 - 4000 m) as the lower edge of
// their range; class 0 is "not set".
constexpr int AltitudeMetres[] = {0, 700, 1500, 2400};

// Choice list 3 (current): not set, still, light, medium, strong.
const char* const CurrentNames[] = {nullptr, "no-current", "mild-current", "moderate-current", "hard-current"};
// Choice list 2 (suit): not set, swimsuit, shorty, wet suit, semi-dry suit, dry suit. A shorty and
// a semi-dry suit are kinds of wet suit; a swimsuit is none of UDDF's kinds.
const char* const SuitTypes[] = {nullptr, "other", "wet-suit", "wet-suit", "wet-suit", "dry-suit"};

// What every exported dive refers to, collected before the dives are written.
struct TReferences {
  std::map<std::pair<std::string, std::string>, std::string> Sites;  // (place, country) -> id
  std::vector<std::pair<std::string, std::string>> SiteOrder;
  std::map<std::string, std::string> Buddies;  // name -> id
  std::vector<std::string> BuddyOrder;
  std::vector<int> Mixes;     // O2 percent, in order of first use
  std::vector<int16_t> Tanks;  // volumes, 0.01 l
  std::vector<int> Suits;      // items of choice list 2, in order of first use
  int ModelCode = -1;          // of the newest downloaded dive
  bool Computer = false;       // the logbook knows its computer (ComputerId): downloaded dives link it
};

std::pair<std::string, std::string> SiteKey(TExportDive& d) {
  return {Trimmed(d.Text(d.Dive.Text1, "place")), Trimmed(d.Text(d.Dive.Text3, "country"))};
}

TReferences CollectReferences(const TLogbook& logbook, const std::vector<const TDive*>& dives) {
  TReferences refs;
  refs.Computer = logbook.ComputerId != 0;
  std::vector<std::string> scratch;  // the dives report their losses when they are written
  for (const TDive* dive : dives) {
    TExportDive d(*dive, scratch);
    auto site = SiteKey(d);
    if ((!site.first.empty() || !site.second.empty()) && !refs.Sites.count(site)) {
      refs.Sites[site] = "site_" + std::to_string(refs.Sites.size() + 1);
      refs.SiteOrder.push_back(site);
    }
    for (const std::string& name : BuddyNames(d.Text(dive->Text2, "buddy"))) {
      if (!refs.Buddies.count(name)) {
        refs.Buddies[name] = "buddy_" + std::to_string(refs.Buddies.size() + 1);
        refs.BuddyOrder.push_back(name);
      }
    }
    int mix = MixPercent(*dive);
    if (mix > 0 && std::find(refs.Mixes.begin(), refs.Mixes.end(), mix) == refs.Mixes.end()) refs.Mixes.push_back(mix);
    const int16_t tank = d.Value(mdTankVolume);
    if (Known(tank) && tank > 0 && std::find(refs.Tanks.begin(), refs.Tanks.end(), tank) == refs.Tanks.end())
      refs.Tanks.push_back(tank);
    const int suit = d.Choice(clSuit);
    if (suit > 0 && std::find(refs.Suits.begin(), refs.Suits.end(), suit) == refs.Suits.end())
      refs.Suits.push_back(suit);
    if (dive->IsDownloaded()) refs.ModelCode = dive->ModelFlags & 0xFF;
  }
  return refs;
}

std::string TankId(int16_t volume) { return "tank_" + std::to_string(volume); }
std::string SuitId(int suit) { return "suit_" + std::to_string(suit); }

void WritePersonal(TXmlOut& x, const std::string& name) {
  // The last word is taken as the last name; a single word as the first name.
  size_t space = name.find_last_of(' ');
  x.Start("personal");
  x.Element("firstname", space == std::string::npos ? name : Trimmed(name.substr(0, space)));
  x.Element("lastname", space == std::string::npos ? std::string() : name.substr(space + 1));
  x.End();
}

void WriteDiver(TXmlOut& x, const TLogbook& logbook, const TReferences& refs, const TExportContext& context) {
  x.Start("diver");
  x.Start("owner");
  x.Attribute("id", "owner");
  WritePersonal(x, "");
  if (refs.Computer || !refs.Tanks.empty() || !refs.Suits.empty()) {
    x.Start("equipment");
    if (refs.Computer) {
      x.Start("divecomputer");
      x.Attribute("id", "divecomputer");
      x.Element("name", "Dive computer " + std::to_string(logbook.ComputerId));
      if (refs.ModelCode >= 0) x.Element("model", "model code " + std::to_string(refs.ModelCode));
      x.Element("serialnumber", std::to_string(logbook.ComputerId));
      x.End();
    }
    for (int suit : refs.Suits) {
      const std::string name = Cp437ToUtf8(ChoiceName(context, clSuit, suit));
      x.Start("suit");
      x.Attribute("id", SuitId(suit));
      x.Element("name", name.empty() ? SuitTypes[suit] : name);
      x.Element("suittype", SuitTypes[suit]);
      x.End();
    }
    for (int16_t volume : refs.Tanks) {
      x.Start("tank");
      x.Attribute("id", TankId(volume));
      x.Element("name", Fixed(volume / 100.0, 1) + " l");
      x.Element("tankvolume", Shortest(volume / 100000.0));
      x.End();
    }
    x.End();
  }
  x.End();
  for (const std::string& name : refs.BuddyOrder) {
    x.Start("buddy");
    x.Attribute("id", refs.Buddies.at(name));
    WritePersonal(x, name);
    x.End();
  }
  x.End();
}

void WriteSites(TXmlOut& x, const TReferences& refs) {
  if (refs.SiteOrder.empty()) return;
  x.Start("divesite");
  for (const auto& site : refs.SiteOrder) {
    const std::string& name = site.first.empty() ? site.second : site.first;
    x.Start("site");
    x.Attribute("id", refs.Sites.at(site));
    x.Element("name", name);
    x.Start("geography");
    x.Element("location", name);
    if (!site.second.empty()) {
      x.Start("address");
      x.Element("country", site.second);
      x.End();
    }
    x.End();
    x.End();
  }
  x.End();
}

void WriteMixes(TXmlOut& x, const TReferences& refs) {
  if (refs.Mixes.empty()) return;
  x.Start("gasdefinitions");
  for (int percent : refs.Mixes) {
    x.Start("mix");
    x.Attribute("id", MixId(percent));
    x.Element("name", percent == 21 ? "Air" : "EAN" + std::to_string(percent));
    x.Element("o2", Fixed(percent / 100.0, 2));
    x.Element("n2", Fixed(1 - percent / 100.0, 2));
    x.End();
  }
  x.End();
}

void WriteInformationBefore(TXmlOut& x, TExportDive& d, const TReferences& refs) {
  const TDive& dive = d.Dive;
  x.Start("informationbeforedive");
  auto site = refs.Sites.find(SiteKey(d));
  if (site != refs.Sites.end()) x.Link("link", site->second);
  for (const std::string& name : BuddyNames(d.Text(dive.Text2, "buddy"))) x.Link("link", refs.Buddies.at(name));
  if (Known(dive.DiveNumber) && dive.DiveNumber > 0) x.Element("divenumber", std::to_string(dive.DiveNumber));
  x.Element("datetime", d.DateTime());
  x.Start("surfaceintervalbeforedive");
  if (!Known(dive.SurfaceInterval)) {
    x.Empty("infinity");
  } else {
    if (dive.SurfaceInterval < 0) d.Lost("surface interval " + std::to_string(dive.SurfaceInterval) + " min, written as 0");
    x.Element("passedtime", std::to_string(std::max<int>(0, dive.SurfaceInterval) * 60));
  }
  x.End();
  if (const int altitude = d.Choice(clAltitude); altitude > 0)
    x.Element("altitude", std::to_string(AltitudeMetres[altitude - 1]));
  const int16_t tank = d.Value(mdTankVolume);
  const int suit = d.Choice(clSuit);
  // The dive computer of the logbook logged the downloaded dives.
  const bool computer = dive.IsDownloaded() && refs.Computer;
  if (computer || (Known(tank) && tank > 0) || suit > 0) {
    x.Start("equipmentused");
    if (computer) x.Link("link", "divecomputer");
    if (Known(tank) && tank > 0) x.Link("link", TankId(tank));
    if (suit > 0) x.Link("link", SuitId(suit));
    x.End();
  }
  x.Element("apparatus", "open-scuba");
  const unsigned entry = (dive.DiveType >> 2) & 3;
  if (entry == 1) x.Element("platform", "beach-shore");
  if (entry == 2) x.Element("platform", "small-boat");
  x.End();
}

void WriteWaypoints(TXmlOut& x, const TExportDive& d) {
  const TProfileDive& p = *d.Profile;
  static constexpr std::pair<uint16_t, const char*> Alarms[] = {
      {MarkRbt, "rbt"}, {MarkUp, "ascent"}, {MarkDown, "deco"}, {MarkBreathing, "breath"}};
  const int mix = MixPercent(d.Dive);
  x.Start("samples");
  for (int k = 0; k <= p.LastSample; ++k) {
    const TProfileSample& s = p.Samples[k];
    // A waypoint a line: a long profile stays easy to read, and the writer has less to do.
    x.Indent(true);
    x.Start("waypoint");
    x.Indent(false);
    // Past the model's range the computer shows its deco alarm and no stop it could name.
    const bool pastRange = d.ModelRun && DecoPastRange(s);
    for (const auto& [mark, name] : Alarms)
      if (IsMarked(mark, s) && !(pastRange && mark == MarkDown)) x.Element("alarm", name);
    if (pastRange) x.Element("alarm", "deco");
    if (d.ModelRun) {
      x.Element("cns", Fixed(d.Cns(k) / 100.0, 2));
      if (s.DecoLevel > 0 && !pastRange) {
        x.Start("decostop");
        x.Attribute("kind", "mandatory");
        x.Attribute("decodepth", std::to_string(StopDepthShown(p.AltitudeClass, false, s.DecoLevel)));
        x.Attribute("duration", std::to_string(s.StopTime * 60));
        x.End();
      }
    }
    x.Element("depth", Shortest(SamplePressure(s) * 10.0));
    x.Element("divetime", std::to_string(k * 20));
    if (k == 0 && mix > 0) x.Link("switchmix", MixId(mix));
    // The computer records the water temperature once, in the profile's header.
    if (k == 0) x.Element("temperature", Fixed(p.HeaderWaterTemp + CelsiusToKelvin, 2));
    if (d.ModelRun) x.Element("nodecotime", std::to_string(s.DecoLevel > 0 ? 0 : s.NoStopTime * 60));
    x.End();
    x.Written("\n");
  }
  x.Indent(true);
  x.End();
}

void WriteNotes(TXmlOut& x, TExportDive& d) {
  const TDive& dive = d.Dive;
  std::vector<std::string> paras;
  const std::string notes = d.Text(dive.Text4, "notes");
  if (!notes.empty()) paras.push_back(notes);
  const std::string type = d.Text(DiveTypeText(dive.DiveType), "dive type");
  if (!type.empty()) paras.push_back("Dive type: " + type);
  const std::string activities = d.Text(WholeActivitiesText(dive.Activities, dive.ActivityText), "activities");
  if (!activities.empty()) paras.push_back("Activities: " + activities);
  const std::string flags = d.Text(ComputerFlagsText(dive.ComputerFlags), "computer status");
  if (!flags.empty()) paras.push_back("Computer: " + flags);
  if (paras.empty()) return;
  x.Start("notes");
  for (const std::string& para : paras) x.Element("para", para);
  x.End();
}

void WriteInformationAfter(TXmlOut& x, TExportDive& d) {
  const TDive& dive = d.Dive;
  const TProfileDive* p = d.Profile.get();
  x.Start("informationafterdive");
  if (const int16_t temp = d.Value(mdWaterTemp); Known(temp))
    x.Element("lowesttemperature", Fixed(temp / 100.0 + CelsiusToKelvin, 2));
  // Greatest depth and duration are required: a dive that lacks them takes them from its profile.
  const char* const fromProfile = "the profile's deepest reading is written";
  const int16_t depth = d.Value(mdMaxDepth, p ? fromProfile : "written as 0");
  if (!Known(dive.MaxDepth))
    d.Lost(p ? std::string("no maximum depth recorded, ") + fromProfile
             : "no maximum depth recorded and no profile, written as 0");
  x.Element("greatestdepth", Known(depth) ? Fixed(depth / 100.0, 2) : p ? Shortest(p->MaxPressure * 10.0) : "0");
  if (const int16_t visibility = d.Value(mdVisibility); Known(visibility))
    x.Element("visibility", Fixed(visibility / 100.0, 2));
  if (const int current = d.Choice(clCurrent); current > 0) x.Element("current", CurrentNames[current]);
  if (const int16_t drop = d.Value(mdPressureDrop); Known(drop))
    x.Element("pressuredrop", std::to_string(drop * 1000));
  WriteNotes(x, d);
  const char* const profileLength = "the profile's length is written";
  const int16_t time = d.Value(mdDiveTime, p ? profileLength : "written as 0");
  if (!Known(dive.DiveTime))
    d.Lost(p ? std::string("no dive time recorded, ") + profileLength
             : "no dive time recorded and no profile, written as 0");
  x.Element("diveduration", std::to_string(Known(time) ? time * 60 : p ? p->LastSample * 20 : 0));
  x.End();
}

void WriteDive(TXmlOut& x, TExportDive& d, int number, const TReferences& refs) {
  x.Start("dive");
  x.Attribute("id", "dive_" + std::to_string(number));
  WriteInformationBefore(x, d, refs);
  if (d.Profile) WriteWaypoints(x, d);
  WriteInformationAfter(x, d);
  x.End();
}

// The markup of one dive, indented as it stands in the document (inside profiledata and its
// repetition group), with what the dive lost.
TDiveText DiveMarkup(const TDive& dive, int number, const TReferences& refs, const TDecoTables* tables) {
  TDiveText out;
  TExportDive d(dive, out.Losses);
  d.SetProfile(DecodeProfile(dive, tables), tables != nullptr);
  std::string markup;
  {
    TXmlOut x([&](const char* data, size_t size) { markup.append(data, size); return true; }, false);
    x.Start("uddf");
    x.Start("profiledata");
    x.Start("repetitiongroup");
    WriteDive(x, d, number, refs);
    if (!x.Finish()) return out;
  }
  const size_t begin = markup.find("<dive "), end = markup.rfind("</dive>");
  if (begin != std::string::npos && end != std::string::npos) {
    const size_t lineStart = markup.rfind('\n', begin);
    out.Text = markup.substr(lineStart, end + 7 - lineStart);
  }
  return out;
}

// The group's end tag on a line of its own after the dives' markup.
void EndGroup(TXmlOut& x) {
  x.Written("\n  ");
  x.End();
}

}  // namespace

TExportResult ExportUddf(const TLogbook& logbook, const TExportContext& context, const TExportSink& sink) {
  TExportResult result;
  result.Error = ModelTablesMissing(context);
  if (!result.Error.empty()) return result;
  // libxml2 sets up its global state here, once, before the dives' writers run in threads.
  xmlInitParser();
  const std::vector<const TDive*> dives = ExportedDives(logbook, context);
  const TReferences refs = CollectReferences(logbook, dives);
  auto tables = context.Model ? std::make_unique<TDecoTables>(ReadDecoTables(context.TableDirectory)) : nullptr;
  TMadeAhead<TDiveText> markups(dives.size(), [&](size_t k) {
    return DiveMarkup(*dives[k], static_cast<int>(k + 1), refs, tables.get());
  });
  TQuietXmlErrors quiet;
  TXmlOut x(sink, true);
  x.Start("uddf");
  x.Attribute("xmlns", UddfNamespace);
  x.Attribute("version", UddfVersion);
  x.Start("generator");
  x.Element("name", "Nereolog");
  x.Element("type", "logbook");
  x.Element("version", "1.0");
  std::string now;
  if (IsoDateTime(context.Date, context.Time, now)) x.Element("datetime", now);
  x.End();
  WriteDiver(x, logbook, refs, context);
  WriteSites(x, refs);
  WriteMixes(x, refs);
  if (!dives.empty()) {
    x.Start("profiledata");
    int group = 0;
    for (size_t k = 0; k < dives.size() && !x.Failed; ++k) {
      // A dive without a surface interval before it begins a new repetition group.
      if (k == 0 || !Known(dives[k]->SurfaceInterval)) {
        if (k > 0) EndGroup(x);
        x.Start("repetitiongroup");
        x.Attribute("id", "group_" + std::to_string(++group));
      }
      TDiveText dive = markups.Next();
      if (dive.Text.empty()) {
        result.Error = "the UDDF document could not be written";
        return result;
      }
      x.Written(dive.Text);
      result.Losses.insert(result.Losses.end(), dive.Losses.begin(), dive.Losses.end());
      ++result.Dives;
    }
    EndGroup(x);
    x.End();
  }
  x.End();
  if (!x.Finish()) result.Error = "the UDDF document could not be written";
  return result;
}
