// zylos/main.cpp - the zylos program.
#include "zylos/zylos_startup.h"

int main(int argc, char** argv) { return runZylos(argc, argv); }
