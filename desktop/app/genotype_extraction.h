// desktop/app/genotype_extraction.h - GenotypeExtraction, the extract action: the selected creature's genotype offered as a clone in "My creatures".
//
// extract() explains the genotype in a message window (the application's
// popup manager); its "Make clone" writes the held copy to
// "scripts_output/mobi-current.gen", opens the menu and switches to the show
// "VN-eval". The display and the show manager are not owned and must outlive
// this. Main thread only.
#pragma once

#include "foundation/value/ext_object.h"
#include <string>

class CreatureSelection;
class GLDisplayBase;
class Geno;
class ShowManager;

class GenotypeExtraction {
 public:
  static constexpr const char* OUTPUT_NAME = "mobi-current.gen";
  static constexpr int MAKE_CLONE = 1;  // the answer of the "Make clone" button

  GenotypeExtraction(GLDisplayBase& display, ShowManager& shows);

  // Nothing unless exactly one creature is selected.
  void extract(const CreatureSelection& selection);
  // The message window's answer: only MAKE_CLONE does something.
  void answer(int button);

  // The message's markup; notBallAndStick adds the body sentence to the unsupported one.
  static std::string message(const Geno& geno, bool notBallAndStick);
  // The held copy (a Genotype), null before the first extraction.
  const ExtObject& getCopy() const { return copy; }

 private:
  void makeClone();

  GLDisplayBase& display;
  ShowManager& shows;
  ExtObject copy;
};
