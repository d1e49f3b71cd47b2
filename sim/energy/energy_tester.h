// sim/energy/energy_tester.h - EnergyTester, a monitor that prints each
// notification it gets, for checking transfers by eye.
#pragma once

#include "sim/energy/energy_transfer_monitor.h"
#include <cstdio>

class EnergyTester : public EnergyTransferMonitor {
public:
  explicit EnergyTester(std::FILE *out = stdout) : out(out) {}

  void transferStarted(EnergyTransferWatch &) override {
    std::fputs("transfer started\n", out);
  }
  void transferStopped(EnergyTransferWatch &) override {
    std::fputs("transfer stopped\n", out);
  }
  void transferUpdated(EnergyTransferWatch &) override {
    std::fputs("transfer updated\n", out);
  }

private:
  std::FILE *out;
};
