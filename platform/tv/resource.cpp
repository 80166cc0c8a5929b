/*
 * Reads and builds files of keyed objects. The reader checks the header and loads the whole index
 * when it is constructed, but builds an object only when Get seeks to its offset, so each Get
 * returns a new one. The writer works in the opposite order: objects are appended behind a
 * provisional header, then Finish adds the index and fills in its position. Finish comes last,
 * after every Put.
 */
#include "platform/tv/resource.h"

#include <cstring>

#include "platform/rtl/bufstream.h"

namespace {
constexpr char Magic[4] = {'N', 'R', 'E', 'S'};
constexpr uint16_t Version = 1;
constexpr uint32_t HeaderSize = 10;
}  // namespace

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream) : Stream(std::move(stream)) {
  TStream& s = *Stream;
  if (!s.Ok()) {
    Error = s.ErrorText.empty() ? "cannot open" : s.ErrorText;
    return;
  }
  long size = s.GetSize();
  char magic[4];
  s.Read(magic, 4);
  uint16_t version = s.ReadU16();
  uint32_t indexPos = s.ReadU32();
  if (!s.Ok() || std::memcmp(magic, Magic, 4) != 0) {
    Error = "not a resource file";
    return;
  }
  if (version != Version) {
    Error = "resource file of version " + std::to_string(version);
    return;
  }
  // The smallest valid position is 10, straight after the header, and two bytes must remain for
  // the entry count: an empty file is 12 bytes long.
  if (indexPos < HeaderSize || static_cast<long>(indexPos) + 2 > size) {
    Error = "resource index outside the file";
    return;
  }
  s.Seek(static_cast<long>(indexPos));
  int count = s.ReadU16();
  for (int i = 0; i < count && s.Ok(); ++i) {
    std::string key = s.ReadStr();
    uint32_t pos = s.ReadU32();
    if (!s.Ok()) break;
    // Objects lie between the header and the index, so an offset of indexPos or more is refused,
    // as is a repeated key.
    if (pos < HeaderSize || pos >= indexPos || Offsets.count(key)) {
      Error = "damaged resource index";
      break;
    }
    Offsets[key] = pos;
    Index.push_back(key);
  }
  if (Error.empty() && !s.Ok()) Error = "damaged resource index: " + s.ErrorText;
  // One bad entry discards those already accepted, so a refused file has Count() 0 and Get finds
  // no key in it.
  if (!Error.empty()) {
    Offsets.clear();
    Index.clear();
  }
}

std::unique_ptr<TResourceFile> TResourceFile::Open(const std::string& path, size_t bufferSize) {
  return std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path, stOpenRead, bufferSize));
}

std::string TResourceFile::KeyAt(int i) const {
  return i >= 0 && i < Count() ? Index[static_cast<size_t>(i)] : std::string();
}

std::unique_ptr<TStreamable> TResourceFile::Get(const std::string& key) {
  LastError.clear();
  auto found = Offsets.find(key);
  if (found == Offsets.end()) {
    LastError = "no object \"" + key + "\"";
    return nullptr;
  }
  TStream& s = *Stream;
  // Clears a failure left by an earlier read, so one damaged object does not block the others.
  s.Reset();
  s.Seek(static_cast<long>(found->second));
  std::unique_ptr<TStreamable> object = s.Get();
  if (!s.Ok()) {
    LastError = "object \"" + key + "\" " + s.ErrorMessage();
    s.Reset();
    return nullptr;
  }
  return object;
}

TResourceWriter::TResourceWriter() {
  Data.Write(Magic, 4);
  Data.WriteU16(Version);
  Data.WriteU32(0);
}

bool TResourceWriter::Put(const std::string& key, const TStreamable* object, std::string* error) {
  if (key.empty() || key.size() > 255 || Offsets.count(key)) {
    if (error) *error = "key \"" + key + "\" is empty, too long or already used";
    return false;
  }
  // The offset is taken before the object is written, but entered in the index only once the write
  // has succeeded.
  long pos = Data.GetPos();
  Data.Put(object);
  if (!Data.Ok()) {
    if (error) *error = Data.ErrorText;
    return false;
  }
  Offsets[key] = static_cast<uint32_t>(pos);
  return true;
}

std::vector<uint8_t> TResourceWriter::Finish() {
  uint32_t indexPos = static_cast<uint32_t>(Data.GetPos());
  Data.WriteU16(static_cast<uint16_t>(Offsets.size()));
  for (const auto& [key, pos] : Offsets) {
    Data.WriteStr(key);
    Data.WriteU32(pos);
  }
  // Offset 6 follows the 4-byte magic and the 2-byte version. Writing there leaves the position at
  // 10, where another Put would overwrite the first object.
  Data.Seek(6);
  Data.WriteU32(indexPos);
  return Data.Data;
}
