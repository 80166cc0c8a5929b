/*
 * Encodes numbers, strings and objects as bytes and decodes them again on top of two backend
 * hooks, DoRead and DoWrite, and supplies the backend that works in memory. The typed calls end in
 * Read and Write, which check Status, so a failed stream stays harmless through a long run of
 * calls. Get and Put share one registry for the process, so a type must be registered before its
 * objects are stored or loaded. Loaders and Store receive the stream itself and go on from its
 * current position.
 */
#include "platform/rtl/stream.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {
// A static inside the function is built on first use, so a type can be registered even while other
// globals are still being set up.
std::map<uint16_t, TLoadFunction>& Registry() {
  static std::map<uint16_t, TLoadFunction> registry;
  return registry;
}
}  // namespace

void RegisterType(uint16_t type, TLoadFunction load) { Registry()[type] = load; }

bool IsTypeRegistered(uint16_t type) { return Registry().count(type) != 0; }

void TStream::Error(int status, const std::string& reason) {
  if (Status != stOk) return;
  Status = status;
  ErrorText = reason;
  // Taken after the bytes have moved: ReadU32 on a memory stream with 3 bytes left reports the
  // position after those 3.
  ErrorPos = GetPos();
}

void TStream::Reset() {
  Status = stOk;
  ErrorText.clear();
  ErrorPos = 0;
}

std::string TStream::ErrorMessage() const {
  if (Status == stOk) return "";
  // A stream that could not be opened has no position to tell.
  if (Status == stInitError) return ErrorText;
  return "at byte " + std::to_string(ErrorPos) + ": " + ErrorText;
}

void TStream::Read(void* buffer, size_t count) {
  size_t got = 0;
  if (Status == stOk) {
    got = DoRead(buffer, count);
    if (got < count) Error(stReadError, "unexpected end of file");
  }
  // After an earlier error got is still 0, so the whole buffer is cleared and callers never see
  // uninitialised bytes.
  std::memset(static_cast<char*>(buffer) + got, 0, count - got);
}

void TStream::Write(const void* buffer, size_t count) {
  if (Status != stOk) return;
  if (DoWrite(buffer, count) < count) Error(stWriteError, "cannot write");
}

long TStream::Remaining() { return std::max(0L, GetSize() - GetPos()); }

uint8_t TStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  // Widened before shifting, since a byte promotes to int and 0x80 << 24 does not fit in a signed
  // one.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  Write(b, 4);
}

std::string TStream::ReadStr() {
  uint8_t length = ReadU8();
  if (Status != stOk || length == 0) return {};
  std::string s(length, '\0');
  Read(s.data(), length);
  if (Status != stOk) {
    // Read has already set Status and ErrorPos; only the text is replaced, directly, because Error
    // would ignore a second report.
    ErrorText = "string of " + std::to_string(length) + " characters runs past the end of the file";
    return {};
  }
  return s;
}

void TStream::WriteStr(const std::string& s) {
  size_t length = std::min<size_t>(s.size(), 255);
  WriteU8(static_cast<uint8_t>(length));
  Write(s.data(), length);
}

std::string TStream::ReadFixedStr(size_t fieldSize) {
  std::vector<char> field(fieldSize);
  Read(field.data(), fieldSize);
  if (fieldSize == 0) return {};
  // The cast keeps a length byte of 200 from turning negative where char is signed; in an 11-byte
  // field it is then cut to 10.
  size_t length = std::min<size_t>(static_cast<uint8_t>(field[0]), fieldSize - 1);
  return std::string(field.data() + 1, length);
}

void TStream::WriteFixedStr(const std::string& s, size_t fieldSize) {
  if (fieldSize == 0) return;
  std::vector<char> field(fieldSize, 0);
  size_t length = std::min(s.size(), std::min<size_t>(fieldSize - 1, 255));
  field[0] = static_cast<char>(length);
  std::memcpy(field.data() + 1, s.data(), length);
  Write(field.data(), fieldSize);
}

std::unique_ptr<TStreamable> TStream::Get() {
  uint16_t type = ReadU16();
  if (Status != stOk || type == 0) return nullptr;
  auto found = Registry().find(type);
  if (found == Registry().end()) {
    Error(stGetError, "object of unregistered type " + std::to_string(type));
    return nullptr;
  }
  std::unique_ptr<TStreamable> object = found->second(*this);
  // A loader has no other way to report failure, so an object read only in part is destroyed here.
  if (Status != stOk) return nullptr;
  return object;
}

void TStream::Put(const TStreamable* object) {
  if (object == nullptr) {
    WriteU16(0);
    return;
  }
  uint16_t type = object->StreamType();
  // Checked before the number is written, so a refused object leaves no bytes of its own behind.
  if (!IsTypeRegistered(type)) {
    Error(stPutError, "object of unregistered type " + std::to_string(type));
    return;
  }
  WriteU16(type);
  object->Store(*this);
}

// DoRead subtracts Pos from the size in unsigned arithmetic, which would wrap if Pos lay past the
// end.
void TMemoryStream::Seek(long pos) { Pos = static_cast<size_t>(std::clamp(pos, 0L, GetSize())); }

size_t TMemoryStream::DoRead(void* buffer, size_t count) {
  size_t n = std::min(count, Data.size() - Pos);
  if (n > 0) std::memcpy(buffer, Data.data() + Pos, n);
  Pos += n;
  return n;
}

size_t TMemoryStream::DoWrite(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Overwrites in place and grows only for the excess: 5 bytes written at position 2 of 4 make 7.
  if (Pos + count > Data.size()) Data.resize(Pos + count);
  std::memcpy(Data.data() + Pos, buffer, count);
  Pos += count;
  return count;
}
