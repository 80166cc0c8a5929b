// A scenario's dives made up from their depth and time get the readings of a diver who ascends
// as the simulated computer asks: the model, replayed over each dive's own profile block as the
// download gives it to qd, tells after every reading of the ascent which stop it demands.
#pragma once

#include "profile/tablefile.h"
#include "tools/divesim/scenario.h"

// Makes the readings of the scenario's square dives again, oldest first, with the stops the model
// over these tables demands.
void AddModelStops(TScenario& scenario, const TDecoTables& tables);
