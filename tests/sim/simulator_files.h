// tests/sim/simulator_files.h - SimulatorFiles, a fixture with its own resources and home folders for simulators.
#pragma once

#include "foundation/files/app_filesystem.h"
#include "model/neuro_class_library.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Files written with write() appear under the program's names ("scripts/x.expdef").
// The log capture is made before any simulator, so a simulator's error handler
// sits above it and passes messages down to it.
class SimulatorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    parseAppOptions(app, {"zylos", "-d" + tmp / "home", "-D" + tmp / "resources"});
    std::filesystem::create_directories(tmp / "resources");
    app.setup();
  }

  void write(const std::string& name, const std::string& content) { tmp.write("resources/" + name, content); }

  // An expdef file "scripts/<name>.expdef" with this code (and more objects after it).
  void writeExpdef(const std::string& name, const std::string& code, const std::string& more = "") {
    write("scripts/" + name + ".expdef", "expdef:\nname:Test " + name + "\ninfo:about " + name + "\ncode:~\n" + code +
                                             "~\n\n" + more);
  }

  // Constructed and initialised, as start-up does.
  Simulator& makeSimulator() {
    simulator = std::make_unique<Simulator>();
    simulator->init();
    return *simulator;
  }

  // The value of a script statement run by the simulator.
  ExtValue eval(const char* statement) { return simulator->eval(SString(statement)); }

  TempDir tmp;
  AppFilesystem app;
  LogCapture log;
  std::unique_ptr<Simulator> simulator;
};

// Puts the built-in classes back into the process-wide library, after a
// neuron list or a start-up took some out. Call it while no simulator is alive.
inline void restoreBuiltInNeuroClasses() {
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  NeuroClassLibrary builtIn;
  library.clear();
  while (builtIn.getClassCount() > 0) library.addClass(builtIn.removeClass(0), false);
}

// A simulator made at SetUp, for tests that run script statements in it.
class SimulatorScripts : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
  }

  // The text of what the statement returns.
  std::string text(const std::string& statement) { return eval(statement.c_str()).getString().c_str(); }

  struct TextCase {
    const char* statement;
    const char* expected;
  };
  // Each statement returns its expected text.
  void expectTexts(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(text(c.statement), c.expected) << c.statement << "\n" << log.text();
  }
};
