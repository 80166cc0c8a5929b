// The table files that the program ships. The model gives the computer's values only on these,
// so whatever shows or writes the model's values (the profile window's Model, Plan, the exports,
// qdlog) says so when the tables it reads are others: a folder's QdREAL.TAB with other values
// turns a dive that needs a stop into a no-stop dive without a sign. Each file is known by the
// SHA-256 digest of its bytes, made at build time from the tables the build makes, so the two
// cannot drift apart.
#pragma once

#include <string>
#include <vector>

struct TShippedTable {
  const char* Name;    // the DOS name, as TableLayouts spells it
  const char* Sha256;  // lower-case hexadecimal
};
// In the order of TableLayouts.
extern const TShippedTable ShippedTables[5];

// The DOS names of the table files in a directory ("": where the program finds them) that are not
// the shipped ones. A missing file, or one too short for the model, is not named: the model's
// readers end the program with their run-time error for those.
std::vector<std::string> ChangedTableFiles(const std::string& directory);
