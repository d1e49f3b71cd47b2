// fuzz/sim/fuzz_simulator.h - FuzzSimulator, one initialised simulator over empty home and resources folders.
#pragma once

#include "foundation/files/app_filesystem.h"
#include "sim/simulator/simulator.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Made once per run, after fuzzSetUp (which points HOME at a fresh folder).
struct FuzzSimulator {
  FuzzSimulator() {
    std::string base = getenv("HOME");
    std::string home = "-d" + base + "/home", resources = "-D" + base + "/resources";
    std::filesystem::create_directories(base + "/resources");
    char* arguments[] = {const_cast<char*>("fuzz"), home.data(), resources.data(), nullptr};
    app.parseOptions(3, arguments);
    app.setup();
    simulator = std::make_unique<Simulator>();
    simulator->init();
  }
  AppFilesystem app;
  std::unique_ptr<Simulator> simulator;
};
