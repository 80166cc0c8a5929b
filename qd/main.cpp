// qd, the logbook program.
#include <string>
#include <vector>

#include "qd/app.h"

int main(int argc, char** argv) { return RunLogbookProgram(std::vector<std::string>(argv + 1, argv + argc)); }
