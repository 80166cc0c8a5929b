/*
 * Reads and builds files of keyed objects. The reader loads and checks the whole index first, then
 * seeks to and loads an object each time it is asked for. The writer appends objects while noting
 * their offsets, and Finish adds the index and fills in its position in the header.
 */
#include "platform/tv/resource.h"

#include <cstring>

#include "platform/rtl/bufstream.h"

namespace {
constexpr char Magic[4] = {'N', 'R', 'E', 'S'};
constexpr uint16_t Version = 1;
constexpr uint32_t HeaderSize = 10;
}  // namespace

TResult<std::unique_ptr<TResourceFile>> TResourceFile::Read(std::unique_ptr<TStream> stream) {
  std::unique_ptr<TResourceFile> file(new TResourceFile(std::move(stream)));
  TResult<> read = file->ReadIndex();
  if (!read) return Failure(read.Error());
  return file;
}

TResult<std::unique_ptr<TResourceFile>> TResourceFile::Open(const std::string& path, size_t bufferSize) {
  return Read(std::make_unique<TBufStream>(path, stOpenRead, bufferSize));
}

TResult<> TResourceFile::ReadIndex() {
  TStream& s = *Stream;
  if (!s.Ok()) return Failure(s.ErrorText.empty() ? "cannot open" : s.ErrorText);
  long size = s.GetSize();
  char magic[4];
  s.Read(magic, 4);
  uint16_t version = s.ReadU16();
  uint32_t indexPos = s.ReadU32();
  if (!s.Ok() || std::memcmp(magic, Magic, 4) != 0) return Failure("not a resource file");
  if (version != Version) return Failure("resource file of version " + std::to_string(version));
  // The index needs at least its two count bytes: in a 12-byte file, position 10 passes and 11 is
  // refused.
  if (indexPos < HeaderSize || static_cast<long>(indexPos) + 2 > size) return Failure("resource index outside the file");
  s.Seek(static_cast<long>(indexPos));
  int count = s.ReadU16();
  for (int i = 0; i < count && s.Ok(); ++i) {
    std::string key = s.ReadStr();
    uint32_t pos = s.ReadU32();
    if (!s.Ok()) break;
    // Objects lie between the header and the index, so any other offset is refused before it can
    // be used for a seek.
    if (pos < HeaderSize || pos >= indexPos || Offsets.count(key)) return Failure("damaged resource index");
    Offsets[key] = pos;
    Index.push_back(key);
  }
  if (!s.Ok()) return Failure("damaged resource index: " + s.ErrorText);
  return {};
}

std::string TResourceFile::KeyAt(int i) const {
  return i >= 0 && i < Count() ? Index[static_cast<size_t>(i)] : std::string();
}

TResult<std::unique_ptr<TStreamable>> TResourceFile::Get(const std::string& key) {
  auto found = Offsets.find(key);
  if (found == Offsets.end()) return Failure("no object \"" + key + "\"");
  TStream& s = *Stream;
  // Clears an error left by an earlier read, which would otherwise make this object fail too.
  s.Reset();
  s.Seek(static_cast<long>(found->second));
  std::unique_ptr<TStreamable> object = s.Get();
  if (!s.Ok()) {
    // The message is built before Reset, which clears the error it describes.
    std::string reason = "object \"" + key + "\" " + s.ErrorMessage();
    s.Reset();
    return Failure(reason);
  }
  return object;
}

TResourceWriter::TResourceWriter() {
  Data.Write(Magic, 4);
  Data.WriteU16(Version);
  // Holds the place of the index offset until Finish knows it.
  Data.WriteU32(0);
}

TResult<> TResourceWriter::Put(const std::string& key, const TStreamable* object) {
  if (key.empty() || key.size() > 255 || Offsets.count(key))
    return Failure("key \"" + key + "\" is empty, too long or already used");
  long pos = Data.GetPos();
  Data.Put(object);
  if (!Data.Ok()) return Failure(Data.ErrorText);
  // Noted only after the object was stored, so a failed Put leaves no index entry.
  Offsets[key] = static_cast<uint32_t>(pos);
  return {};
}

// Call it last: it leaves the write position at 10, where the first object begins. The map
// supplies the keys in ascending order.
std::vector<uint8_t> TResourceWriter::Finish() {
  uint32_t indexPos = static_cast<uint32_t>(Data.GetPos());
  Data.WriteU16(static_cast<uint16_t>(Offsets.size()));
  for (const auto& [key, pos] : Offsets) {
    Data.WriteStr(key);
    Data.WriteU32(pos);
  }
  // The offset field follows four bytes of magic and two of version.
  Data.Seek(6);
  Data.WriteU32(indexPos);
  return Data.Data;
}
