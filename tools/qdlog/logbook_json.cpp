#include "tools/qdlog/logbook_json.h"

#include <cstdio>
#include <limits>

#include "logbook/daynum.h"
#include "platform/rtl/cp437.h"

namespace {

std::string Hex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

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

TJson Text(const std::string& s) { return s.empty() ? TJson(nullptr) : TJson(Cp437ToUtf8(s)); }

TJson IsoDate(int32_t dayNumber) {
  TDMY d = DateToDMY(dayNumber);
  if (dayNumber == InvalidDate || DayNumber(d.Day, d.Month, d.Year) != dayNumber) return nullptr;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return text;
}

TJson DiveToJson(const TDive& d) {
  TJson j;
  j["Date"] = d.Date;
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
  j["Profile"] = d.Profile && d.Profile->Count() > 0 ? TJson(Hex(d.Profile->Bytes.data(), d.Profile->Count()))
                                                     : TJson(nullptr);
  return j;
}

// Reads fields of a JSON object into a dive, remembering the first problem.
class TFieldReader {
 public:
  TFieldReader(const TJson& object, std::string where) : Object(object), Where(std::move(where)) {}

  std::string Error;

  template <class T>
  void Integer(const char* name, T& field) {
    if (!Error.empty()) return;
    auto found = Object.find(name);
    if (found == Object.end()) return Fail(name, "is missing");
    if (!found->is_number_integer()) return Fail(name, "is not an integer");
    long long v = found->template get<long long>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
      return Fail(name, "is out of range (" + std::to_string(v) + ")");
    field = static_cast<T>(v);
  }

  void String(const char* name, std::string& field) {
    if (!Error.empty()) return;
    auto found = Object.find(name);
    if (found == Object.end() || found->is_null()) {
      field.clear();
      return;
    }
    if (!found->is_string()) return Fail(name, "is not a string or null");
    std::string reason;
    if (!Utf8ToCp437(found->get<std::string>(), field, &reason)) return Fail(name, reason);
    if (field.size() > 255) return Fail(name, "is longer than 255 characters");
  }

  void Bytes(const char* name, std::vector<uint8_t>& bytes, bool nullable) {
    if (!Error.empty()) return;
    auto found = Object.find(name);
    bytes.clear();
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
  std::copy(reserved.begin(), reserved.end(), d->Reserved.begin());
  if (!profile.empty()) {
    d->Profile = std::make_unique<TProfileBlock>();
    d->Profile->Bytes = std::move(profile);
  }
  return d;
}

}  // namespace

TJson LogbookToJson(const TLogbook& logbook) {
  TJson j;
  j["ComputerId"] = logbook.ComputerId;
  j["Count"] = logbook.Count();
  j["Limit"] = logbook.Limit();
  j["Delta"] = logbook.Delta();
  j["Duplicates"] = logbook.Duplicates;
  TJson dives = TJson::array();
  logbook.ForEach([&dives](const TDive* dive) { dives.push_back(DiveToJson(*dive)); });
  j["Dives"] = dives;
  return j;
}

std::unique_ptr<TLogbook> LogbookFromJson(const TJson& j, std::string& error) {
  if (!j.is_object()) {
    error = "the JSON text is not a logbook object";
    return nullptr;
  }
  auto dives = j.find("Dives");
  if (dives == j.end() || !dives->is_array()) {
    error = "Dives is missing or not a list";
    return nullptr;
  }
  int count = static_cast<int>(dives->size());
  int32_t computerId = 0;
  int16_t limit = TLogbook::NewLimit, delta = TLogbook::NewDelta, declaredCount = static_cast<int16_t>(count);
  TFieldReader r(j, "");
  r.Integer("ComputerId", computerId);
  r.Integer("Limit", limit);
  r.Integer("Delta", delta);
  if (j.contains("Count")) r.Integer("Count", declaredCount);
  if (r.Error.empty() && j.contains("Duplicates") && !j["Duplicates"].is_boolean())
    r.Fail("Duplicates", "is not true or false");
  if (r.Error.empty() && count > MaxCollectionSize)
    r.Fail("Dives", "holds more than " + std::to_string(MaxCollectionSize) + " dives");
  if (r.Error.empty() && declaredCount != count)
    r.Fail("Count", "is " + std::to_string(declaredCount) + " but Dives holds " + std::to_string(count));
  if (r.Error.empty() && (limit < count || limit > MaxCollectionSize))
    r.Fail("Limit", "must lie between the number of dives and " + std::to_string(MaxCollectionSize));
  if (!r.Error.empty()) {
    error = r.Error;
    return nullptr;
  }
  auto logbook = std::make_unique<TLogbook>(limit, delta);
  logbook->ComputerId = computerId;
  logbook->Duplicates = j.value("Duplicates", false);
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<TDive> dive = DiveFromJson((*dives)[static_cast<size_t>(i)], i, error);
    if (!dive) return nullptr;
    logbook->AtInsert(logbook->Count(), std::move(dive));  // file order, as a logbook file keeps it
  }
  return logbook;
}
