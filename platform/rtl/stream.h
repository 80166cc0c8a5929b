// Streams of registered objects: the byte encoding shared by logbook files and resource files.
//
// Integers are little-endian; a string is a length byte and that many characters (a length of 0
// reads back as the empty, "nil" string); an object is its 16-bit registered type number followed
// by its fields, type 0 standing for a nil object. A stream keeps the first error it meets; every
// later read gives zeros and every later write is dropped, so a reader checks Status once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TStreamStatus : int {
  stOk = 0,
  stError = -1,       // access error
  stInitError = -2,   // cannot open the stream
  stReadError = -3,   // read beyond the end, or a damaged value
  stWriteError = -4,  // cannot write (disk full, device error)
  stGetError = -5,    // object of an unregistered or unexpected type
  stPutError = -6,    // writing an object of an unregistered type
};

class TStream;

// Base of every object that can be written to and read from a stream.
class TStreamable {
 public:
  virtual ~TStreamable() = default;
  virtual uint16_t StreamType() const = 0;
  virtual void Store(TStream& s) const = 0;
};

using TLoadFunction = std::unique_ptr<TStreamable> (*)(TStream&);

// The type registry: a type number maps to the function that builds an object from a stream.
void RegisterType(uint16_t type, TLoadFunction load);
bool IsTypeRegistered(uint16_t type);

class TStream {
 public:
  virtual ~TStream() = default;

  int Status = stOk;
  std::string ErrorText;  // what went wrong, filled together with Status
  long ErrorPos = 0;      // stream position at which the error was noticed

  // Records an error; only the first error of a stream is kept.
  void Error(int status, const std::string& reason);
  void Reset();
  bool Ok() const { return Status == stOk; }
  // "at byte N: reason", for messages; only the reason for a stream that could not be opened.
  std::string ErrorMessage() const;

  // Raw bytes. A short read fills the rest with zeros and sets stReadError.
  void Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  virtual long GetPos() = 0;
  virtual long GetSize() = 0;
  virtual void Seek(long pos) = 0;
  virtual void Flush() {}
  // Bytes left between the position and the end (0 for streams that cannot tell).
  long Remaining();

  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

  // Counted strings. Writing a string longer than 255 characters stores its first 255.
  std::string ReadStr();
  void WriteStr(const std::string& s);
  // A string in a fixed field of capacity + 1 bytes (length byte first); the rest of the field is padding.
  std::string ReadFixedStr(size_t fieldSize);
  void WriteFixedStr(const std::string& s, size_t fieldSize);

  // Objects: type number then fields. Get returns nullptr for type 0 and on any error;
  // an unregistered type sets stGetError.
  std::unique_ptr<TStreamable> Get();
  void Put(const TStreamable* object);

  // Get, expecting an object of class T; any other class is a stGetError.
  template <class T>
  std::unique_ptr<T> GetAs() {
    std::unique_ptr<TStreamable> object = Get();
    if (!object) return nullptr;
    if (auto* typed = dynamic_cast<T*>(object.get())) {
      object.release();
      return std::unique_ptr<T>(typed);
    }
    Error(stGetError, "object of type " + std::to_string(object->StreamType()) + " where another was expected");
    return nullptr;
  }

 protected:
  // Backends move bytes; they return how many were moved.
  virtual size_t DoRead(void* buffer, size_t count) = 0;
  virtual size_t DoWrite(const void* buffer, size_t count) = 0;
};

// A stream over bytes in memory, for tests and for building files in one piece.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> data) : Data(std::move(data)) {}

  std::vector<uint8_t> Data;

  long GetPos() override { return static_cast<long>(Pos); }
  long GetSize() override { return static_cast<long>(Data.size()); }
  void Seek(long pos) override;

 protected:
  size_t DoRead(void* buffer, size_t count) override;
  size_t DoWrite(const void* buffer, size_t count) override;

 private:
  size_t Pos = 0;
};
