// desktop/app/genotype_extraction.cpp - GenotypeExtraction: the message, the held copy and the clone file.
#include "desktop/app/genotype_extraction.h"

#include "desktop/base/string_helpers.h"
#include "desktop/gui/popup/gui_message_box.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "model/geno.h"
#include "model/model.h"
#include "script/classes/file_object.h"
#include "script/value_deserializer.h"
#include "shell/gl_display_base.h"
#include "shell/show_manager.h"
#include "sim/camera/creature_selection.h"
#include "sim/genepool/genotype.h"
#include "sim/population/creature.h"
#include <memory>

namespace {

// Offers to clone the genotype of a selected creature and writes the clone to a file. extract
// builds the question from the creature, stores its own copy of the genotype and opens the message
// box; the pressed button arrives in answer, which calls makeClone for the first choice. That step
// works on the stored copy alone, so it does not need the creature any more.
constexpr const char* FRESH_EVALUATION =
    "{\"version\":1,\"evaluations\":0,\"selections\":0,\"edited\":0,\"imported\":1,\"water_velocity\":0.0}";

std::string text(const SString& s) { return std::string(s.c_str(), s.len()); }

}  // namespace

GenotypeExtraction::GenotypeExtraction(GLDisplayBase& display, ShowManager& shows) : display(display), shows(shows) {}

std::string GenotypeExtraction::message(const Geno& geno, bool notBallAndStick) {
  SString genes = geno.getGenotype();
  // The genes become part of an image address inside the markup, so characters special there must
  // be encoded.
  genes.urlEncode();
  std::string m = "<center><img src=\"extract\" width=10em><br>";
  m += "<img src=\"creatureshadow:" + text(genes) + "\" width=6em>";
  m += "<img src=\"bottle-empty\" width=4em><br>";
  // The name is free text and is escaped so that it cannot break the markup around it.
  m += "<small>The genotype of <b>" + htmlEscape(text(geno.getName())) + "</b> has been sequenced.";
  const SString format = geno.getFormat();
  if (!Geno::formatIsOneOf(format, SString("1,9,F"))) {
    m += "<br>However, its genetic language (signature <b>f" + text(format) +
         "</b>) is not supported by our gene editing technology";
    // Said only along with the format remark; a creature in a listed format gets no word about its
    // body.
    if (notBallAndStick) m += ", and its body cannot be accurately simulated";
    m += ".";
  }
  m += "<br>Do you want to make a clone in \"My creatures\"?</small></center>";
  return m;
}

void GenotypeExtraction::extract(const CreatureSelection& selection) {
  // An empty or multiple selection opens no box.
  if (selection.count() != 1) return;
  Creature* creature = selection.get(0);
  const Geno& geno = creature->getGeno();
  const bool notBallAndStick = creature->getModel().getShapeType() != Model::SHAPETYPE_BALL_AND_STICK;
  const std::string markup = message(geno, notBallAndStick);
  copy = Genotype::wrap(new Genotype(geno));
  static const char* const buttons[] = {"Make clone", "Cancel"};
  // The callback holds this, so the object must still exist when a button is pressed.
  showMessageBox("Genotype extraction", markup, buttons, 2, [this](int button) { answer(button); }, nullptr);
}

void GenotypeExtraction::answer(int button) {
  if (button == MAKE_CLONE) makeClone();
}

void GenotypeExtraction::makeClone() {
  if (Genotype* genotype = Genotype::fromObject(ExtValue(copy), false)) {
    // The clone is saved as a genotype that belongs to no pool.
    genotype->setPool(nullptr);
    ExtValue data;
    // The data is replaced only when the text parses; otherwise the copy keeps what it had.
    if (ValueDeserializer::deserialize(FRESH_EVALUATION, data)) genotype->data = data;
    SString path(OUTPUT_NAME);
    // The path is adjusted in place, and a refusal skips the writing.
    if (FileObject::adjustPath(path)) {
      std::unique_ptr<VirtFILE> file(Vfopen(path.c_str(), "wt"));
      if (file) {
        Param record(Genotype::getParamTable(), static_cast<DestrBase*>(genotype), "org");
        record.save(file.get());
      }
    }
  }
  // The menu and the evaluation show follow whether or not a file was written.
  display.setMenuVisible(1);
  shows.set_show(ExtValue("VN-eval"));
}
