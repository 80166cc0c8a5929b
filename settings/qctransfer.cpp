#include "settings/qctransfer.h"

#include "logbook/langstrings.h"
#include "platform/pc/display.h"
#include "platform/pc/pic.h"
#include "platform/pc/screen.h"
#include "platform/tv/button.h"
#include "platform/tv/statictext.h"

namespace {

TTransferHooks Hooks(std::function<uint16_t()> verified) {
  TTransferHooks hooks;
  // While the polled download runs the screen cannot redraw: three triangles show that the
  // computer's data is arriving.
  hooks.HeaderSeen = [] {
    for (int i = 0; i < 3; ++i) TextScreen().WriteCell(38 + i, 12, {'\x10', 0xFC});
    FlushScreen();
  };
  hooks.FlushKeyboard = [] {
    while (DisplayKeyPending()) {
    }
  };
  hooks.Verified = std::move(verified);
  return hooks;
}

}  // namespace

std::string WithoutTildes(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '~') r += c;
  return r;
}

TQcTransferDialog::TQcTransferDialog(bool read, bool polled, std::function<uint16_t()> verified)
    : TDialog(TRect(0, 0, 40, 12), WithoutTildes(GetStr(read ? 135 : 136))),
      ReadDialog(read),
      Transfer(Hooks(std::move(verified))),
      Polled(polled) {
  Options |= ofCentered;
  std::string text = GetStr(read ? 150 : 151);
  if (!polled) text += GetStr(109);
  Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 8), text));
  Insert(std::make_unique<TButton>(TRect(15, 9, 26, 11), GetStr(104), cmCancel, bfDefault));
  // Only the polled download looks at the keyboard's request line. In interrupt mode the
  // Cancel button ends the dialog, and testing the line there would take the user's keys away
  // from the dialog each time the receive handler acknowledges an interrupt.
  if (polled) SetKeyPendingHook([] { return DisplayKeyPending(); });
  OpenError = Transfer.Open();
}

TQcTransferDialog::~TQcTransferDialog() {
  Transfer.Close();
  if (Polled) SetKeyPendingHook(nullptr);
}

void TQcTransferDialog::HandleEvent(TEvent& event) {
  if (Polled) {
    if (!PolledDone) {
      if (event.What == evNothing) {
        PolledDone = true;
        DrawView();
        FlushScreen();
        uint16_t result = Transfer.RunPolled();
        Transfer.Close();
        EndModal(result);
      }
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
  uint16_t result = Transfer.Step();
  if (Transfer.ProgressColumn() != Progress) {
    Progress = Transfer.ProgressColumn();
    DrawView();
  }
  if (result != 0 && GetState(sfModal)) EndModal(result);
}

void TQcTransferDialog::Draw() {
  TDialog::Draw();
  if (Progress >= 4) WriteChar(4, 6, '\xDB', static_cast<uint8_t>(GetColor(3)), Progress - 3);
}
