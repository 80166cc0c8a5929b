// The subcommands of qdlog. Each lives in its own *_command.cpp file and registers itself with a
// static TCommandRegistrar, so adding a command touches no other file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "platform/rtl/updatelock.h"

struct TQdlogCommand {
  std::string Name;
  std::string Usage;    // arguments, e.g. "FILE.LOG [--imperial]"
  std::string Summary;  // one line for --help
  int (*Run)(const std::vector<std::string>& args);  // args after the command name
};

struct TCommandRegistrar {
  explicit TCommandRegistrar(TQdlogCommand command);
};

const std::vector<TQdlogCommand>& QdlogCommands();

// Prints "qdlog: message" on standard error and returns the exit code for a failure.
int Fail(const std::string& message);
// A usage error for the command: "usage: qdlog NAME USAGE"; exit code 2.
int UsageError(const std::string& commandName);

// Loads a logbook or explains on standard error why it cannot be read (nullptr then).
std::unique_ptr<TLogbook> LoadLogbookOrComplain(const std::string& path);

// A command that reads a logbook, changes it and writes it back holds its lock from before the
// read until the write is done, so that another writer neither reads it half done nor writes over
// it. A wait is told on standard error; false (with the reason there) when the lock cannot be had.
bool LockForUpdate(TUpdateLock& lock, const std::string& path);

// True, with the reason on standard error, when the output file is one of the inputs (by its name
// or through a link): writing it would destroy what the command reads. "" and "-" are standard
// output, a file not yet made is none of them.
bool OutputReplacesInput(const std::string& output, const std::vector<std::string>& inputs);

// The directory of the decompression model's table files: the current one, else the one of this
// program. False (with the reason on standard error) when neither has them all. Tables that are
// not the ones qdlog ships are used, with a warning on standard error: the model's values are
// then not the computer's.
bool FindModelTables(std::string& directory);

// Loads the English texts of the logbook program (QD.E from the data files' places), so that the
// output names things as qd does; without them, says on standard error what is left out.
void LoadProgramTexts(const std::string& leftOut);
// The items of a choice list (1..3) of those texts; none without them.
std::vector<std::string> ProgramChoiceList(int list);
