// viewer/app/vandor_options.cpp - VandorOptions: the first argument pass and the help text.
#include "viewer/app/vandor_options.h"

#include <cstring>

// Reads the arguments once, left to right, turning those with a dash into settings and an Outcome;
// vandorHelpText builds the matching help text. Arguments without a dash and unknown letters are
// skipped without an error. Help and version end the scan at once, so later arguments stay unread.
VandorOptions::Outcome VandorOptions::scan(int argc, char** argv) {
  Outcome outcome = Outcome::RUN;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-') continue;
    if (arg[1] == 0) {
      genotype += "-";
      continue;
    }
    // Compares character codes, so capitals and '?' pass while 'w' to 'z' are skipped.
    if (arg[1] > 'v') continue;
    switch (arg[1]) {
      case '-':
        if (arg[2] == 'h') outcome = Outcome::HELP;
        break;
      case 'h':
      case '?': outcome = Outcome::HELP; break;
      case 'F': fullScreen = true; break;
      case 'Q': quiet = true; break;
      case 'T': textureMode = 2; break;
      case 't': textureMode = 0; break;
      case 'g':
        genotypeViewer = true;
        // Appends instead of replacing: -gA -gB gives "AB", and a plain -g adds nothing but still
        // sets the mode.
        genotype += arg + 2;
        break;
      case 'i': iniFile = arg + 2; break;
      case 'v':
        // An '=' marks a parameter, not a style name, so -vbbox=0 leaves styleName as it was.
        if (!std::strchr(arg + 2, '=')) styleName = arg + 2;
        break;
      case 'V': return Outcome::VERSION;
      default: break;
    }
    // A break in the switch leaves only the switch, so help has to stop the loop here.
    if (outcome == Outcome::HELP) return outcome;
  }
  return outcome;
}

std::string vandorHelpText(const std::string& optionsHelp) {
  std::string text = "Zylotica Vandor parameters:\n anystring: pass to the interpreter\n";
  // No line break is added after optionsHelp; unless it ends with one, the -f line continues its
  // last line.
  text += optionsHelp;
  static const char* const lines[] = {
      " -fFILENAME: execute file contents",
      " -iFILENAME: use alternative initialization file (default is vandor.ini)",
      " -F: full screen GLUT",
      " -t: disable textures (-T: except for the shadow texture)",
      " -V: show version",
      " -Q: quiet mode",
      " -g: genotype viewer mode. The first argument without '-' is the genotype",
      " - : read genotype from standard input (genotype viewer mode)",
      " -vSTYLENAME: change the visualization style (genotype viewer mode)",
      " -vPARAMNAME=VALUE: change common visualization parameters (genotype viewer mode)",
      "    -vshadows=0/1",
      "    -vaxes=0/1 (display XYZ axes for Parts as RGB)",
      "    -vmodelpan=0/1/2/3 (background panorama)",
      "    -vbgcolor=0x000000..0xffffff (background color as BGR to use when modelpan=0)",
      "    -vbbox=0/1 (display bounding box)",
      "    -vsymmetryplane=0/1 (display a guess of the symmetry plane)",
      "    -vjoint_width=10..150 (100% = normal width)",
      "    -vtex=0/1 (use textures)",
      "    -vsmooth=0/1 (use smooth shading)",
      "    -vneurons=0/1 (show neurons)",
      "  clean screenshot generation example: -vmodelpan=0 -vbgcolor=0xffffff -vbbox=0 -vshadows=0 -vaxes=1 -g "
      "\"CXXXX(X,X)\"",
      "  another example: -vmodelpan=0 -vbgcolor=0xffaaaa -vbbox=0 -vshadows=1 -vsimtype=1 -vodeshape=1 -g "
      "\"/*9*/LRURRULLUFFL\"",
      " -q: quit",
  };
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}
