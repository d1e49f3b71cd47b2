// tests/sim/scripts/script_cases.h - ScriptCases, a simulator fixture that checks statements against their texts.
#pragma once

#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

class ScriptCases : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
  }

  // What the statement returns, as text.
  std::string text(const std::string& statement) { return eval(statement.c_str()).getString().c_str(); }

  struct Case {
    const char* statement;
    const char* expected;
  };
  void expectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(text(c.statement), c.expected) << c.statement << "\n" << log.text();
  }
};
