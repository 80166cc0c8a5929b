// qdres: the resource compiler of the logbook program. It is mkres with the program's own
// controls added, built with their real classes so that their stream form is exactly what the
// program loads:
//
//   textinput   x1 y1 x2 y2 maxlen=N                  text field (string reference)
//   numberinput x1 y1 x2 y2 maxlen=N [conv=C] [signed]  calculator-style number field
//   dateinput   x1 y1 x2 y2                           date typed over in place (10 characters)
//   timeinput   x1 y1 x2 y2                           time typed over in place ("hh:mm")
//   divetype    x1 y1 x2 y2 [nitrox]                  dive type field (opens TypeOf3 / TypeOf0)
//   activities  x1 y1 x2 y2                           activities field (opens Activity)
//   spinvalue   x1 y1 x2 y2 min=A max=B [value=V]     "-  nnn +" value
//   qdtext      x1 y1 x2 y2 @text                     static text in the program's colours
#include "logbook/ui/divetypefield.h"
#include "logbook/ui/editinputs.h"
#include "logbook/ui/editorhooks.h"
#include "logbook/ui/editviews.h"
#include "tools/mkres/mkres.h"

namespace {

long Attr(const TMkresNode& node, TMkresContext& ctx, const char* name, long fallback) {
  auto a = node.Attrs.find(name);
  return a == node.Attrs.end() ? fallback : ctx.Number(node, a->second);
}

// Settings every control of a layout may carry.
template <class T>
std::unique_ptr<TStreamable> Finish(std::unique_ptr<T> view, const TMkresNode& node, TMkresContext& ctx) {
  if (auto a = node.Attrs.find("help"); a != node.Attrs.end()) view->HelpCtx = static_cast<uint16_t>(ctx.Number(node, a->second));
  if (auto a = node.Attrs.find("state"); a != node.Attrs.end()) view->State = static_cast<uint16_t>(ctx.Number(node, a->second));
  if (node.Has("disabled")) view->State |= sfDisabled;
  if (node.Has("noselect")) view->Options &= static_cast<uint16_t>(~ofSelectable);
  return view;
}

void RegisterQdKinds() {
  RegisterDiveEditorTypes();
  RegisterMkresKind("textinput", [](const TMkresNode& n, TMkresContext& c) {
    TRect r = c.Rect(n);
    return Finish(std::make_unique<TTextInput>(r, static_cast<int>(Attr(n, c, "maxlen", r.Width() - 2))), n, c);
  });
  RegisterMkresKind("numberinput", [](const TMkresNode& n, TMkresContext& c) {
    TRect r = c.Rect(n);
    return Finish(std::make_unique<TNumberInput>(r, static_cast<int>(Attr(n, c, "maxlen", r.Width() - 2)),
                                                 static_cast<uint8_t>(Attr(n, c, "conv", 0)), n.Has("signed")),
                  n, c);
  });
  RegisterMkresKind("dateinput",
                    [](const TMkresNode& n, TMkresContext& c) { return Finish(std::make_unique<TDateInput>(c.Rect(n)), n, c); });
  RegisterMkresKind("timeinput",
                    [](const TMkresNode& n, TMkresContext& c) { return Finish(std::make_unique<TTimeInput>(c.Rect(n)), n, c); });
  RegisterMkresKind("divetype", [](const TMkresNode& n, TMkresContext& c) {
    return Finish(std::make_unique<TDiveTypeField>(c.Rect(n), n.Has("nitrox"), nullptr), n, c);
  });
  RegisterMkresKind("activities", [](const TMkresNode& n, TMkresContext& c) {
    return Finish(std::make_unique<TActivitiesField>(c.Rect(n), nullptr), n, c);
  });
  RegisterMkresKind("spinvalue", [](const TMkresNode& n, TMkresContext& c) {
    auto spin = std::make_unique<TSpinValue>(c.Rect(n));
    spin->SetParams(static_cast<int>(Attr(n, c, "value", 0)), static_cast<int>(Attr(n, c, "min", 0)),
                    static_cast<int>(Attr(n, c, "max", 0)), 1, 1);
    return Finish(std::move(spin), n, c);
  });
  RegisterMkresKind("qdtext", [](const TMkresNode& n, TMkresContext& c) {
    return Finish(std::make_unique<TDiveStaticText>(c.Rect(n), n.Args.size() > 4 ? c.Text(n, n.Args[4]) : ""), n, c);
  });
}

}  // namespace

int main(int argc, char** argv) {
  RegisterQdKinds();
  return MkresMain(argc, argv);
}
