// cli/main.cpp - the zylos program.
#include "cli/zylos_startup.h"

int main(int argc, char** argv) { return runZylos(argc, argv); }
