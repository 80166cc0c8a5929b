/*
 * Hands the command line to MkresMain and returns its exit status.
 */
#include "tools/mkres/mkres.h"

int main(int argc, char** argv) { return MkresMain(argc, argv); }
