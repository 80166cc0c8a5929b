// qc, the settings program.
#include <string>
#include <vector>

#include "qc/app.h"

int main(int argc, char** argv) { return RunSettingsProgram(std::vector<std::string>(argv + 1, argv + argc)); }
