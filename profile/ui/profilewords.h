// The profile of a dive told in words, for a diver who cannot see the profile window (a screen
// reader reads the lines) and for mail and notes: one fact a line, plain text without box
// characters, in the language that is loaded (its numbered texts, GetStr) and the units of the
// format settings. The facts are those of FindProfileFacts; the lines are in code page 437, as
// the language file's texts are.
#pragma once

#include <string>
#include <vector>

#include "language/formatsettings.h"
#include "logbook/dive.h"
#include "profile/samples.h"

struct TProfileWordsInput {
  const TDive& Dive;
  const TProfileDive& Profile;  // loaded for the dive
  const TFormatSettings& Format;
  std::string LogbookName;    // the file's name and extension, "" to leave it out
  bool ModelRun = false;      // the model's outputs are in the samples
  bool TablesChanged = false; // the model ran on table files that are not the shipped ones
  bool ModelHint = false;     // without the model: say that Model adds the computer's part
};

std::vector<std::string> ProfileInWords(const TProfileWordsInput& in);

// The text with %1 .. %9 replaced by the values in order; a number without a value stays.
std::string FillIn(const std::string& text, const std::vector<std::string>& values);
