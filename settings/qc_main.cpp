// qc, the settings program.
#include <string>
#include <vector>

#include "settings/qcapp.h"

int main(int argc, char** argv) { return RunSettingsProgram(std::vector<std::string>(argv + 1, argv + argc)); }
