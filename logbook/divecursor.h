// A dive cursor: the one dive a view shows out of a row of dives, and a step to the dive before
// or after it. The profile window steps through the dives through it, whatever holds the row
// (the logbook window's list, a list of planned dives).
#pragma once

#include "logbook/dive.h"

class TDiveCursor {
 public:
  virtual ~TDiveCursor() = default;
  // The dive shown, or nullptr when there is none.
  virtual TDive* Dive() const = 0;
  // Whether there is a previous (direction < 0) or next dive to step to.
  virtual bool CanStep(int direction) const = 0;
  // To the previous or next dive; the caller asked CanStep first.
  virtual void Step(int direction) = 0;
};
