/*
 * Reads and writes the dive record in its stream form. The constructor and Store must name the
 * same fields in the same order with the same widths, because nothing in the stream marks where a
 * field begins. The optional profile comes last, behind a 16-bit byte count. Clone relies on the
 * same pair, so a field missing from either would be lost in copies as well as in files.
 */
#include "logbook/dive.h"

TDive::TDive() = default;

TDive::TDive(TStream& s) {
  Date = s.ReadI32();
  StartTime = s.ReadU16();
  Text1 = s.ReadStr();
  Text2 = s.ReadStr();
  AltitudeClass = s.ReadU8();
  SurfaceInterval = s.ReadI16();
  Choice2 = s.ReadU8();
  Value2 = s.ReadI16();
  Choice3 = s.ReadU8();
  TankVolume = s.ReadI16();
  MaxDepth = s.ReadI16();
  DiveTime = s.ReadI16();
  WaterTemp = s.ReadI16();
  PressureDrop = s.ReadI16();
  DiveType = s.ReadU16();
  Activities = s.ReadU16();
  ActivityText = s.ReadStr();
  Text3 = s.ReadStr();
  Text4 = s.ReadStr();
  ComputerFlags = s.ReadU16();
  DiveNumber = s.ReadI16();
  LogTime = s.ReadI32();
  ModelFlags = s.ReadU16();
  // These six bytes are kept as read and written back by Store, so they survive loading and
  // saving.
  s.Read(Reserved.data(), Reserved.size());
  uint16_t count = s.ReadU16();
  if (!s.Ok() || count == 0) return;
  // Check the count against the file before allocating, so a damaged count cannot ask for memory
  // the file does not back.
  long remaining = s.Remaining();
  // The check applies only to a stream that reports a size above 0.
  if (s.GetSize() > 0 && count > remaining) {
    s.Error(stReadError, "profile of " + std::to_string(count) + " bytes runs past the end of the file (" +
                             std::to_string(remaining) + " bytes left)");
    return;
  }
  Profile = std::make_unique<TProfileBlock>();
  Profile->Bytes.resize(count);
  s.Read(Profile->Bytes.data(), count);
  // A profile cut short is dropped whole, so Profile never holds a partly filled block after
  // loading.
  if (!s.Ok()) Profile.reset();
}

std::unique_ptr<TStreamable> TDive::Load(TStream& s) { return std::make_unique<TDive>(s); }

void TDive::Register() { RegisterType(TypeDive, &TDive::Load); }

void TDive::Store(TStream& s) const {
  s.WriteI32(Date);
  s.WriteU16(StartTime);
  s.WriteStr(Text1);
  s.WriteStr(Text2);
  s.WriteU8(AltitudeClass);
  s.WriteI16(SurfaceInterval);
  s.WriteU8(Choice2);
  s.WriteI16(Value2);
  s.WriteU8(Choice3);
  s.WriteI16(TankVolume);
  s.WriteI16(MaxDepth);
  s.WriteI16(DiveTime);
  s.WriteI16(WaterTemp);
  s.WriteI16(PressureDrop);
  s.WriteU16(DiveType);
  s.WriteU16(Activities);
  s.WriteStr(ActivityText);
  s.WriteStr(Text3);
  s.WriteStr(Text4);
  s.WriteU16(ComputerFlags);
  s.WriteI16(DiveNumber);
  s.WriteI32(LogTime);
  s.WriteU16(ModelFlags);
  s.Write(Reserved.data(), Reserved.size());
  // An empty profile is stored as count 0, like none at all, and so comes back as a null Profile.
  if (Profile && Profile->Count() > 0) {
    s.WriteU16(Profile->Count());
    s.Write(Profile->Bytes.data(), Profile->Bytes.size());
  } else {
    s.WriteU16(0);
  }
}

std::unique_ptr<TDive> TDive::Clone() const {
  TMemoryStream buffer;
  Store(buffer);
  // Reading must start where Store began, not at the end of what it wrote.
  buffer.Seek(0);
  return std::make_unique<TDive>(buffer);
}
