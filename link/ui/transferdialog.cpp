#include "link/ui/transferdialog.h"

#include "platform/pc/display.h"
#include "platform/pc/screen.h"
#include "platform/rtl/boxchars.h"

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
  // Only the polled download tests the keyboard's request line. In interrupt mode the Cancel
  // button ends the dialog, and testing the line there would take the user's keys away from
  // the dialog each time the receive handler acknowledges an interrupt.
  hooks.KeyPending = [] { return DisplayKeyPending(); };
  return hooks;
}

}  // namespace

TTransferDialog::TTransferDialog(TLink& link, const std::string& title, bool polled,
                                 std::function<uint16_t()> verified, int barColor)
    : TDialog(TRect(0, 0, 40, 12), title),
      Polled(polled),
      Transfer(link, Hooks(std::move(verified))),
      BarColor(barColor) {
  Options |= ofCentered;
  OpenError = Transfer.Open();
}

TTransferDialog::~TTransferDialog() { Transfer.Close(); }

void TTransferDialog::HandleEvent(TEvent& event) {
  if (Polled) {
    if (!PolledDone) {
      if (event.What == evNothing) {
        PolledDone = true;
        DrawView();
        FlushScreen();
        uint16_t result = Transfer.RunPolled();
        Transfer.Close();
        if (result == TransferLineLost)
          ShowLineLost();
        else
          EndModal(result);
      }
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
  if (Transfer.Done() && Transfer.Result() == TransferLineLost) return;  // shown; Cancel closes
  uint16_t result = Transfer.Step();
  if (Transfer.ProgressColumn() != Progress) {
    if (Progress < 0 && WaitingText) WaitingText->Text = ReceivingText;
    Progress = Transfer.ProgressColumn();
    DrawView();
  }
  if (result == TransferLineLost)
    ShowLineLost();
  else if (result != 0 && GetState(sfModal))
    EndModal(result);
}

void TTransferDialog::ShowLineLost() {
  Progress = -1;
  Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 9), LineLostText + "\n\x03" + Transfer.LineLost()));
  DrawView();
}

void TTransferDialog::Draw() {
  TDialog::Draw();
  if (Progress >= 4) WriteChar(4, 6, FullBlock, static_cast<uint8_t>(GetColor(BarColor)), Progress - 3);
}
