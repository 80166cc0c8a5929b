// Resource files: named objects in a stream file, read by key; written by the build (mkres).
//
// Layout (little-endian, strings are a length byte and characters):
//   offset 0   4 bytes   "NRES"
//   offset 4   uint16    format version, 1
//   offset 6   uint32    offset of the index
//   offset 10  ...       the objects, each as a stream object (type number, then its fields)
//   index      uint16    number of entries, then per entry: key (string), uint32 object offset
// Keys are unique and stored in ascending order. A reader checks every offset against the file
// size; a damaged file gives an error status and no objects, never a crash.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/result.h"
#include "platform/rtl/stream.h"

class TResourceFile {
 public:
  // Reads the header and the index of the stream (a TBufStream opened for reading, or a
  // TMemoryStream); a failure says what is wrong with the file.
  static TResult<std::unique_ptr<TResourceFile>> Read(std::unique_ptr<TStream> stream);
  // The same for a host file, read with the given buffer size.
  static TResult<std::unique_ptr<TResourceFile>> Open(const std::string& path, size_t bufferSize = 1024);

  int Count() const { return static_cast<int>(Index.size()); }
  std::string KeyAt(int i) const;
  bool Has(const std::string& key) const { return Offsets.count(key) != 0; }

  // The object stored under the key; a failure names the key and why (missing, unregistered
  // type, damage).
  TResult<std::unique_ptr<TStreamable>> Get(const std::string& key);
  // The object of the key when it is there and of class T, else nullptr.
  template <class T>
  std::unique_ptr<T> GetAs(const std::string& key) {
    TResult<std::unique_ptr<TStreamable>> object = Get(key);
    if (!object) return nullptr;
    if (auto* typed = dynamic_cast<T*>(object.Value().get())) {
      object.Value().release();
      return std::unique_ptr<T>(typed);
    }
    return nullptr;
  }

 private:
  explicit TResourceFile(std::unique_ptr<TStream> stream) : Stream(std::move(stream)) {}
  TResult<> ReadIndex();
  std::unique_ptr<TStream> Stream;
  std::map<std::string, uint32_t> Offsets;
  std::vector<std::string> Index;
};

// Builds a resource file in memory.
class TResourceWriter {
 public:
  TResourceWriter();
  // Fails when the key is already there or the object cannot be stored.
  TResult<> Put(const std::string& key, const TStreamable* object);
  // The finished file.
  std::vector<uint8_t> Finish();

 private:
  TMemoryStream Data;
  std::map<std::string, uint32_t> Offsets;
};
