/*
 * Couples a modal dialog to a transfer: the constructor opens the link, events drive the download
 * and the destructor closes the link. In interrupt mode a Step follows every event, and its first
 * nonzero result ends the dialog. In polled mode the first idle event stays inside RunPolled until
 * the download is over. The key-pending hook is in place only from construction to destruction.
 */
#include "shell/transferdialog.h"

#include "logbook/langstrings.h"
#include "platform/pc/display.h"
#include "platform/pc/pic.h"
#include "platform/pc/screen.h"
#include "platform/tv/button.h"
#include "platform/tv/statictext.h"

namespace {

TTransferHooks Hooks() {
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
  return hooks;
}

}  // namespace

TTransferDialog::TTransferDialog(bool polled)
    : TDialog(TRect(0, 0, 40, 12), GetStr(24)), Transfer(Hooks()), Polled(polled) {
  Options |= ofCentered;
  Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 4), GetStr(25)));
  if (!polled) Insert(std::make_unique<TStaticText>(TRect(1, 4, 39, 10), GetStr(26)));
  Insert(std::make_unique<TButton>(TRect(15, 9, 26, 11), GetStr(11), cmCancel, bfDefault));
  SetKeyPendingHook([] { return DisplayKeyPending(); });
  OpenError = Transfer.Open();
}

TTransferDialog::~TTransferDialog() {
  Transfer.Close();
  SetKeyPendingHook(nullptr);
}

void TTransferDialog::HandleEvent(TEvent& event) {
  if (Polled) {
    if (!PolledDone) {
      if (event.What == evNothing) {
        // Set and painted first, because RunPolled returns only at the end of the download.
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
  // Zero means the transfer is still under way.
  if (result != 0 && GetState(sfModal)) EndModal(result);
}

void TTransferDialog::Draw() {
  TDialog::Draw();
  // Column 4 draws one block and column 10 seven; the initial -1 draws none.
  if (Progress >= 4) WriteChar(4, 6, '\xDB', static_cast<uint8_t>(GetColor(2)), Progress - 3);
}
