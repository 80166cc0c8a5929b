/*
 * Turns a logbook into JSON text and such text back into a logbook, without holding the whole text
 * as one tree in either direction. Writing dumps the logbook's own fields first and then converts,
 * indents and writes one dive after another. Reading is driven by the parser's events: a finished
 * entry of "Dives" becomes a dive record at once, while the remaining fields collect in a small
 * root value, which is checked against the dives at the end. TFieldReader keeps the first problem
 * it meets, and that reason travels up to the caller with a null result.
 */
#include "tools/qdlog/logbook_json.h"

#include <cstdio>
#include <limits>
#include <ostream>

#include "language/daynum.h"
#include "platform/rtl/cp437.h"

namespace {

// Two lower-case digits for each byte, high half first: the byte 175 is 10 * 16 + 15 and gives
// "af".
std::string Hex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The reverse of Hex, which also takes capital digits: "1F" gives 1 * 16 + 15 = 31. On a bad digit
// the bytes before it stay in the vector, so the result counts only when true is returned. An
// empty text is valid and gives no bytes.
bool FromHex(const std::string& text, std::vector<uint8_t>& bytes) {
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = nibble(text[i]), low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return true;
}

// An empty string is written as null, and TFieldReader::String turns null back into an empty
// string, so the pair loses nothing.
TJson Text(const std::string& s) { return s.empty() ? TJson(nullptr) : TJson(Cp437ToUtf8(s)); }

TJson IsoDate(int32_t dayNumber) {
  TDMY d = DateToDMY(dayNumber);
  // The conversion is run backwards as well: a day number that does not come back from its own
  // day, month and year has no calendar date to show, and null is written in its place.
  if (dayNumber == InvalidDate || DayNumber(d.Day, d.Month, d.Year) != dayNumber) return nullptr;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return text;
}

TJson DiveToJson(const TDive& d) {
  TJson j;
  j["Date"] = d.Date;
  // For people who read the text. DiveFromJson never looks at this field, so editing it changes
  // nothing; Date is what counts.
  j["DateISO"] = IsoDate(d.Date);
  j["StartTime"] = d.StartTime;
  j["Text1"] = Text(d.Text1);
  j["Text2"] = Text(d.Text2);
  j["AltitudeClass"] = d.AltitudeClass;
  j["SurfaceInterval"] = d.SurfaceInterval;
  j["Choice2"] = d.Choice2;
  j["Value2"] = d.Value2;
  j["Choice3"] = d.Choice3;
  j["TankVolume"] = d.TankVolume;
  j["MaxDepth"] = d.MaxDepth;
  j["DiveTime"] = d.DiveTime;
  j["WaterTemp"] = d.WaterTemp;
  j["PressureDrop"] = d.PressureDrop;
  j["DiveType"] = d.DiveType;
  j["Activities"] = d.Activities;
  j["ActivityText"] = Text(d.ActivityText);
  j["Text3"] = Text(d.Text3);
  j["Text4"] = Text(d.Text4);
  j["ComputerFlags"] = d.ComputerFlags;
  j["DiveNumber"] = d.DiveNumber;
  j["LogTime"] = d.LogTime;
  j["ModelFlags"] = d.ModelFlags;
  j["Reserved"] = Hex(d.Reserved.data(), d.Reserved.size());
  // A missing profile and one without bytes are both written as null, and both come back as no
  // profile block.
  j["Profile"] = d.Profile && d.Profile->Count() > 0 ? TJson(Hex(d.Profile->Bytes.data(), d.Profile->Count()))
                                                     : TJson(nullptr);
  return j;
}

// Reads fields of a JSON object into a dive, remembering the first problem.
class TFieldReader {
 public:
  // Keeps a reference to the object, not a copy, so the JSON value must outlive the reader.
  TFieldReader(const TJson& object, std::string where) : Object(object), Where(std::move(where)) {}

  std::string Error;

  template <class T>
  void Integer(const char* name, T& field) {
    // After the first problem the remaining calls do nothing, so a caller can list its fields in a
    // row and test Error once at the end.
    if (!Error.empty()) return;
    auto found = Object.find(name);
    if (found == Object.end()) return Fail(name, "is missing");
    // A number written with a fraction, such as 5.0, is a float to the parser and is refused even
    // though its value is whole.
    if (!found->is_number_integer()) return Fail(name, "is not an integer");
    long long v = found->template get<long long>();
    // The range is tested before the cast: a Limit of 40000 is refused here, while a bare cast to
    // int16_t would turn it into -25536.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
      return Fail(name, "is out of range (" + std::to_string(v) + ")");
    field = static_cast<T>(v);
  }

  void String(const char* name, std::string& field) {
    if (!Error.empty()) return;
    auto found = Object.find(name);
    // Unlike an integer, a text may be left out; that means the same as null.
    if (found == Object.end() || found->is_null()) {
      field.clear();
      return;
    }
    if (!found->is_string()) return Fail(name, "is not a string or null");
    std::string reason;
    if (!Utf8ToCp437(found->get<std::string>(), field, &reason)) return Fail(name, reason);
    // The length is counted after the conversion, in CP437 bytes: an accented letter that takes
    // two bytes in UTF-8 counts once.
    if (field.size() > 255) return Fail(name, "is longer than 255 characters");
  }

  void Bytes(const char* name, std::vector<uint8_t>& bytes, bool nullable) {
    if (!Error.empty()) return;
    auto found = Object.find(name);
    bytes.clear();
    // Absent and null are accepted only for a nullable field, and the vector is then empty.
    if (nullable && (found == Object.end() || found->is_null())) return;
    if (found == Object.end()) return Fail(name, "is missing");
    if (!found->is_string() || !FromHex(found->get<std::string>(), bytes)) return Fail(name, "is not hex bytes");
  }

  void Fail(const char* name, const std::string& what) {
    if (Error.empty()) Error = Where + name + " " + what;
  }

 private:
  const TJson& Object;
  std::string Where;
};

// Builds one dive or returns null with the reason in error. Field names that are not asked for
// here are ignored, so a misspelled optional one goes unnoticed, whereas a misspelled integer
// field is reported as missing. The index counts from 0 and is shown from 1.
std::unique_ptr<TDive> DiveFromJson(const TJson& j, int index, std::string& error) {
  auto d = std::make_unique<TDive>();
  TFieldReader r(j, "dive " + std::to_string(index + 1) + ": ");
  if (!j.is_object()) {
    error = "dive " + std::to_string(index + 1) + " is not an object";
    return nullptr;
  }
  r.Integer("Date", d->Date);
  r.Integer("StartTime", d->StartTime);
  r.String("Text1", d->Text1);
  r.String("Text2", d->Text2);
  r.Integer("AltitudeClass", d->AltitudeClass);
  r.Integer("SurfaceInterval", d->SurfaceInterval);
  r.Integer("Choice2", d->Choice2);
  r.Integer("Value2", d->Value2);
  r.Integer("Choice3", d->Choice3);
  r.Integer("TankVolume", d->TankVolume);
  r.Integer("MaxDepth", d->MaxDepth);
  r.Integer("DiveTime", d->DiveTime);
  r.Integer("WaterTemp", d->WaterTemp);
  r.Integer("PressureDrop", d->PressureDrop);
  r.Integer("DiveType", d->DiveType);
  r.Integer("Activities", d->Activities);
  r.String("ActivityText", d->ActivityText);
  r.String("Text3", d->Text3);
  r.String("Text4", d->Text4);
  r.Integer("ComputerFlags", d->ComputerFlags);
  r.Integer("DiveNumber", d->DiveNumber);
  r.Integer("LogTime", d->LogTime);
  r.Integer("ModelFlags", d->ModelFlags);
  std::vector<uint8_t> reserved, profile;
  r.Bytes("Reserved", reserved, false);
  if (r.Error.empty() && reserved.size() != d->Reserved.size()) r.Fail("Reserved", "must be 6 bytes");
  r.Bytes("Profile", profile, true);
  if (r.Error.empty() && profile.size() > 65535) r.Fail("Profile", "is longer than 65535 bytes");
  if (!r.Error.empty()) {
    error = r.Error;
    return nullptr;
  }
  // The copy has no bound of its own; it fits because the size was compared with that of
  // d->Reserved above.
  std::copy(reserved.begin(), reserved.end(), d->Reserved.begin());
  if (!profile.empty()) {
    d->Profile = std::make_unique<TProfileBlock>();
    d->Profile->Bytes = std::move(profile);
  }
  return d;
}

}  // namespace

void WriteLogbookJson(std::ostream& out, const TLogbook& logbook) {
  // The text of the whole logbook as one JSON value indented by 2, written a dive at a time.
  TJson head;
  head["ComputerId"] = logbook.ComputerId;
  head["Count"] = logbook.Count();
  head["Limit"] = logbook.Limit();
  head["Delta"] = logbook.Delta();
  uint8_t duplicates = logbook.DuplicatesByte();
  // The values 0 and 1 become false and true. Another value stays a number, so that the exact byte
  // can be restored.
  head["Duplicates"] = duplicates <= 1 ? TJson(duplicates == 1) : TJson(duplicates);
  std::string text = head.dump(2);
  // The dumped head ends with a line break and "}". Cutting these two characters leaves the object
  // open for "Dives", which therefore comes last.
  out << text.substr(0, text.size() - 2) << ",\n  \"Dives\": [";
  std::string indented;
  for (int i = 0; i < logbook.Count(); ++i) {
    // A dive's text one level deeper: its strings hold no line breaks (JSON escapes them).
    std::string dive = DiveToJson(*logbook.At(i)).dump(2);
    indented.assign(i == 0 ? "\n    " : ",\n    ");
    // Copies the dive line by line and puts four blanks after each line break. For the last line
    // "to" is the text's size, so no break is added and the next "from" ends the loop.
    for (size_t from = 0, to; from < dive.size(); from = to + 1) {
      to = dive.find('\n', from);
      if (to == std::string::npos) to = dive.size();
      indented.append(dive, from, to - from);
      if (to < dive.size()) indented += "\n    ";
    }
    out << indented;
  }
  out << (logbook.Count() == 0 ? "]\n}" : "\n  ]\n}");
}

namespace {

// Checks the logbook's own fields against the dives already read and only then builds the logbook,
// taking the dives over. ComputerId, Limit and Delta are required; Count and Duplicates may be
// left out.
std::unique_ptr<TLogbook> LogbookFromParts(const TJson& j, std::vector<std::unique_ptr<TDive>>& dives,
                                           std::string& error) {
  if (!j.is_object()) {
    error = "the JSON text is not a logbook object";
    return nullptr;
  }
  auto list = j.find("Dives");
  // The list in this value is empty even when dives were read, because TLogbookReader diverts its
  // entries. It shows only that "Dives" was present and was a list; the number of dives comes from
  // the vector.
  if (list == j.end() || !list->is_array()) {
    error = "Dives is missing or not a list";
    return nullptr;
  }
  int count = static_cast<int>(dives.size());
  int32_t computerId = 0;
  // declaredCount starts as the real count, so a text without Count passes the comparison below.
  int16_t limit = TLogbook::NewLimit, delta = TLogbook::NewDelta, declaredCount = static_cast<int16_t>(count);
  uint8_t duplicates = 0;
  TFieldReader r(j, "");
  r.Integer("ComputerId", computerId);
  r.Integer("Limit", limit);
  r.Integer("Delta", delta);
  if (j.contains("Count")) r.Integer("Count", declaredCount);
  if (r.Error.empty() && j.contains("Duplicates")) {
    // Indexing a const JSON object needs a key that exists, which the contains test above ensures.
    if (j["Duplicates"].is_boolean()) duplicates = j["Duplicates"].get<bool>() ? 1 : 0;
    else if (j["Duplicates"].is_number_integer()) r.Integer("Duplicates", duplicates);
    else r.Fail("Duplicates", "is not true, false or a byte");
  }
  if (r.Error.empty() && declaredCount != count)
    r.Fail("Count", "is " + std::to_string(declaredCount) + " but Dives holds " + std::to_string(count));
  // With 10 dives a Limit of 9 is refused, since the collection could not hold them all.
  if (r.Error.empty() && (limit < count || limit > MaxCollectionSize))
    r.Fail("Limit", "must lie between the number of dives and " + std::to_string(MaxCollectionSize));
  if (!r.Error.empty()) {
    error = r.Error;
    return nullptr;
  }
  auto logbook = std::make_unique<TLogbook>(limit, delta);
  logbook->ComputerId = computerId;
  logbook->SetDuplicatesByte(duplicates);
  for (auto& dive : dives) logbook->AtInsert(logbook->Count(), std::move(dive));  // file order, as a file keeps it
  return logbook;
}

// Builds the JSON text's value, except that the entries of the top-level "Dives" list become dive
// records one by one as they end, so that the whole text is never held as a tree.
class TLogbookReader : public nlohmann::json_sax<TJson> {
 public:
  // A logbook is three levels deep; far deeper text is refused before it costs anything.
  static constexpr size_t MaxDepth = 64;

  TJson Root;
  std::vector<std::unique_ptr<TDive>> Dives;
  std::string Error;

  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  bool number_integer(number_integer_t v) override { return Add(v); }
  bool number_unsigned(number_unsigned_t v) override { return Add(v); }
  bool number_float(number_float_t v, const string_t&) override { return Add(v); }
  bool string(string_t& v) override { return Add(std::move(v)); }
  bool binary(binary_t& v) override { return Add(TJson::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(TJson::object()); }
  bool key(string_t& v) override {
    Keys.back() = std::move(v);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(TJson::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    if (size_t colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
    Error = "not valid JSON (at byte " + std::to_string(position) + ": " + what + ")";
    return false;
  }

 private:
  // The containers that have begun but not ended, outermost first. Keys runs parallel to it with
  // one entry for each, an array's staying empty, so Keys.back() belongs to Open_.back().
  std::vector<TJson> Open_;
  std::vector<std::string> Keys;

  bool Open(TJson container) {
    if (Open_.size() >= MaxDepth) {
      Error = "the JSON text is nested more than " + std::to_string(MaxDepth) + " levels deep; a logbook has 3";
      return false;
    }
    Open_.push_back(std::move(container));
    Keys.emplace_back();
    return true;
  }
  // Takes the finished container off both stacks before handing it to Add, so that Add sees its
  // parent on top. Closing the outermost one leaves the stack empty, and Add makes it the Root.
  bool Close() {
    TJson done = std::move(Open_.back());
    Open_.pop_back();
    Keys.pop_back();
    return Add(std::move(done));
  }
  bool Add(TJson value) {
    if (Open_.empty()) {
      Root = std::move(value);
      return true;
    }
    // True for a direct entry of the top-level list only. In {"Dives": [{"Date": 1}]} the number 1
    // arrives with three containers open and goes into the dive's object; when that object closes,
    // two are left and it becomes a record. The entry need not be an object: DiveFromJson refuses
    // a bare number.
    if (Open_.size() == 2 && Open_[0].is_object() && Keys[0] == "Dives" && Open_[1].is_array()) {
      if (Dives.size() >= static_cast<size_t>(MaxCollectionSize)) {
        Error = "Dives holds more than " + std::to_string(MaxCollectionSize) + " dives";
        return false;
      }
      std::unique_ptr<TDive> dive = DiveFromJson(value, static_cast<int>(Dives.size()), Error);
      if (!dive) return false;
      Dives.push_back(std::move(dive));
      return true;
    }
    if (Open_.back().is_object()) Open_.back()[Keys.back()] = std::move(value);
    else Open_.back().push_back(std::move(value));
    return true;
  }
};

}  // namespace

std::unique_ptr<TLogbook> ReadLogbookJson(std::istream& in, std::string& error) {
  TLogbookReader reader;
  try {
    if (!TJson::sax_parse(in, &reader)) {
      // A handler that returns false stops the parser, and its reason is in reader.Error.
      error = reader.Error.empty() ? "not valid JSON" : reader.Error;
      return nullptr;
    }
  } catch (const std::ios_base::failure& failure) {
    // The parser reads the stream's buffer itself, so a read error comes as the buffer's exception.
    error = "read error (" + failure.code().message() + ")";
    return nullptr;
  }
  return LogbookFromParts(reader.Root, reader.Dives, error);
}
