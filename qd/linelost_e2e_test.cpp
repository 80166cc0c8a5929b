// A line that hangs up while the download dialog waits (the adapter unplugged): the dialog says
// so in place of "Waiting for the dive computer...", closes with its button and adds nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pc/keys.h"
#include "platform/pc/pic.h"
#include "platform/pc/pty.h"
#include "platform/pc/uart.h"
#include "qd/testing.h"

namespace {

class QdLineLost : public TQdProgramTest {
 protected:
  void SetUp() override {
    TQdProgramTest::SetUp();
    Far = std::make_unique<TPtyMaster>();
    ASSERT_EQ(Far->Open(), "");
    setenv("NEREOLOG_COM2", Far->SlavePath().c_str(), 1);
    ComPort(1)->Close();
  }
  void TearDown() override {
    ComPort(1)->Close();
    ComPort(1)->Reset();
    unsetenv("NEREOLOG_COM2");
    ResetInterruptControllers();
    TQdProgramTest::TearDown();
  }
  std::unique_ptr<TPtyMaster> Far;
};

TEST_F(QdLineLost, TheDialogSaysSoAndCloses) {
  App = std::make_unique<TLogbookApp>(Settings, TCommandLine{}, Printer, Link, Graphics);
  RunSteps({
      {[this] { return Display->Shows("F9 Download"); }, [](THeadlessDisplay& d) { d.PushKey(kbF9); }},
      {[this] { return Display->Shows("Put the dive"); },
       [this](THeadlessDisplay& d) {
         Far.reset();
         d.PushMouse(deMouseUp, 0, 0, 0);
       }},
      {[this] { return Display->Shows("The line to the dive"); },
       [this](THeadlessDisplay& d) {
         EXPECT_FALSE(Display->Shows("Waiting for")) << Display->Dump();
         EXPECT_TRUE(Display->Shows("COM2")) << Display->Dump();
         d.PushKey(kbEnter);  // the dialog's Cancel button
       }},
      {[this] { return !Display->Shows("The line to the dive"); }, [](THeadlessDisplay& d) { d.PushKey(kbAltX); }},
  });
  EXPECT_EQ(App->Files.Logbook->Count(), 0);
  EXPECT_FALSE(App->Files.Modified);
}

}  // namespace
