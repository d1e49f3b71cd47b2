// viewer/app/vandor_options.h - VandorOptions, the viewer's first pass over its arguments, and its help text.
#pragma once

#include "foundation/text/sstring.h"
#include <string>

struct VandorOptions {
  enum class Outcome { RUN, HELP, VERSION };
  // Arguments beginning with "-" whose letter is at most 'v'; later ones win.
  Outcome scan(int argc, char** argv);

  SString iniFile = "vandor.ini";
  SString styleName = "standard";
  int textureMode = 1;  // 0 off, 1 on, 2 off but the shadow
  bool fullScreen = false;
  bool genotypeViewer = false;
  bool quiet = false;
  SString genotype;
};

// From "Zylotica Vandor parameters:" to " -q: quit"; optionsHelp is the directories' help.
std::string vandorHelpText(const std::string& optionsHelp);
