// QD.DSK, QC.DSK and QDVIEW.DSK of any bytes through their readers: the first byte chooses the
// file, the rest is its content. A record that reads writes back and reads again to the same
// settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "desk/qc_dsk.h"
#include "desk/qd_dsk.h"
#include "desk/qd_view.h"
#include "platform/rtl/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if ((data[0] & 3) == 1) {
    (void)ReadDeskOptions(FuzzInputFile(bytes.data(), bytes.size(), ".DSK"));
    return 0;
  }
  if ((data[0] & 3) == 3) {
    TResult<TViewSettings> view = ReadViewSettings(FuzzInputFile(bytes.data(), bytes.size(), ".DSK"));
    if (view && TViewSettings::FromBytes(view.Value().ToBytes().data()) != view.Value()) std::abort();
    return 0;
  }
  TMemoryStream in(bytes);
  TDeskSettings settings;
  settings.Load(in);
  if (!in.Ok()) return 0;
  if (settings.FileName.size() >= TDeskSettings::FileNameField) std::abort();
  TMemoryStream out;
  settings.Store(out);
  TMemoryStream again(out.Data);
  TDeskSettings back;
  back.Load(again);
  // An empty name is kept as NONAME.LOG, the name of a logbook that was never saved.
  std::string name = settings.FileName.empty() ? "NONAME.LOG" : settings.FileName;
  if (!again.Ok() || back.FileName != name || out.Data.size() != TDeskSettings::RecordSize) std::abort();
  return 0;
}
