/*
 * Pairs stream type numbers with factories, so that the stream reader can turn a number found in a
 * file into an object built from the bytes that follow. Views go through the RegisterViewType
 * template, the remaining classes through lambdas. The function has to run before the first object
 * is read, because an unregistered number makes that read fail. The tests call it more than once
 * in one process, so a repeated call has to remain acceptable.
 */
#include "platform/tv/register.h"

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/helpwindow.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/menu.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "platform/tv/statusline.h"
#include "platform/tv/strings.h"
#include "platform/tv/window.h"

void RegisterTvTypes() {
  RegisterViewType<TView>(stView);
  RegisterViewType<TFrame>(stFrame);
  RegisterViewType<TScrollBar>(stScrollBar);
  RegisterViewType<TListViewer>(stListViewer);
  RegisterViewType<TGroup>(stGroup);
  RegisterViewType<TWindow>(stWindow);
  RegisterViewType<TDialog>(stDialog);
  RegisterViewType<TInputLine>(stInputLine);
  RegisterViewType<TButton>(stButton);
  RegisterViewType<TRadioButtons>(stRadioButtons);
  RegisterViewType<TCheckBoxes>(stCheckBoxes);
  RegisterViewType<TStaticText>(stStaticText);
  RegisterViewType<TLabel>(stLabel);
  RegisterViewType<THistory>(stHistory);
  RegisterViewType<TListBox>(stListBox);
  RegisterViewType<TBackground>(stBackground);
  RegisterViewType<TMenuBar>(stMenuBar);
  RegisterViewType<TStatusLine>(stStatusLine);
  RegisterType(stHelpTexts, [](TStream& s) -> std::unique_ptr<TStreamable> { return std::make_unique<THelpTexts>(s); });
  RegisterType(stStringList, [](TStream& s) -> std::unique_ptr<TStreamable> { return std::make_unique<TStringList>(s); });
  // LoadItems fills a collection that already exists, so the factory makes an empty one first. The
  // same loader serves the class registered under 50.
  RegisterType(stStringCollection, [](TStream& s) -> std::unique_ptr<TStreamable> {
    auto c = std::make_unique<TStringCollection>(10, 5);
    TStrCollection::LoadItems(s, *c);
    return c;
  });
  RegisterType(50, [](TStream& s) -> std::unique_ptr<TStreamable> {
    auto c = std::make_unique<TStrCollection>(10, 5);
    TStrCollection::LoadItems(s, *c);
    return c;
  });
}
