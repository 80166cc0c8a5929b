// While a group loads its children, references between them are collected and filled in once
// all children are there.
#pragma once

#include <functional>
#include <vector>

class TView;

struct TPeerFixup {
  int Index;
  std::function<void(TView*)> Assign;
};
using TPeerFixups = std::vector<TPeerFixup>;

// The fixups of the group being loaded (nullptr outside group loading).
TPeerFixups* CurrentPeerFixups();
