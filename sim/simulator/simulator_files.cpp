// sim/simulator/simulator_files.cpp - Simulator: experiment and genotype files: save, export, load, import, automatic backups.
#include "sim/simulator/simulator.h"

#include "foundation/files/path_utils.h"
#include "foundation/files/safe_file_writer.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_object.h"
#include "foundation/text/conversions.h"
#include "foundation/text/string_printf.h"
#include "model/geno.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/coop/redirecting_logger.h"
#include "sim/coop/sim_coop.h"
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace {

// The first pass of a whole load reads only the definition's name.
struct ExpdefName {
  SString expdef;
};

// The table goes by the name sim_params because the first pass in loadPass stops at the object of
// that name. It describes expdef alone, so no other setting has a place to go.
constexpr ParamEntry expdefNameTable[] = {
    {"sim_params", 1, 1, "sim_params", nullptr, 0, nullptr, nullptr, nullptr},
    {"expdef", 0, 0, "Expdef", "s", MEMBER_OFFSET(ExpdefName, expdef), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(expdefNameTable));

// "%d genotype(s)", " and ", "%d creature(s)" as far as the counts are above 0.
SString countText(int genotypes, int creatures) {
  SString text;
  if (genotypes > 0) text += stringPrintf("%d genotype(s)", genotypes).c_str();
  if (genotypes > 0 && creatures > 0) text += " and ";
  if (creatures > 0) text += stringPrintf("%d creature(s)", creatures).c_str();
  return text;
}

// Whether the header and backup lines got through (printf reports the bytes written).
bool printed(VirtFILE* file, const char* line) {
  size_t length = strlen(line);
  return file->Vwrite(line, 1, length) == length;
}

// A counted snapshot value object, released at the end of the scope.
struct SnapshotHold {
  // Null when no instance could be created. Both the constructor and the destructor allow for
  // that, and doImport tests it before use.
  ParamObject* object;
  explicit SnapshotHold(const ParamEntry* table) : object(ParamObject::createInstance(table)) {
    if (object) object->incref();
  }
  ~SnapshotHold() {
    // The object is deleted only when decref reports that no reference is left; another holder
    // keeps it alive past this scope.
    if (object && object->decref()) delete object;
  }
};

}  // namespace

SString Simulator::describeFile(bool shortForm) const {
  if (lastFileName.startsWith("string://")) return SString("string://");
  if (lastFileName.len() == 0) return SString("unknown file");
  SString name = shortForm ? SString(getFileName(lastFileName.c_str()).c_str()) : lastFileName;
  return SString("'") + name + "'";
}

// --- Saving ---

int Simulator::save(const SString& path, int options, int genepool, int population, SString* text) {
  // Returns 0 on success and 1 on failure. The output goes either to a string in memory or through
  // a SafeFileWriter, and both are reached through fileObject, so the code that writes the
  // contents does not need to know which one it has.
  bool toText = (options & SAVE_TO_TEXT) != 0;
  bool whole = (options & SAVE_WHOLE) != 0;
  SafeFileWriter writer(path.c_str());
  std::string memory;
  if (toText) {
    lastFileName = "string://";
    fileObject.attachFile(new StringFILE(memory));
  } else {
    lastFileName = path;
    if (!writer.open()) {
      logPrintf("Simulator", "save", LOG_ERROR, "Cannot write to file '%s'", path.c_str());
      return 1;
    }
    fileObject.attachFile(writer.makeHandle());
  }
  // Each save takes the next number. If the counter has moved on when the contents are written, a
  // nested save has attached its own file to fileObject in the meantime.
  uint32_t takeover = ++fileTakeovers;
  VirtFILE* file = fileObject.file;

  time_t now = time(nullptr);
  std::string header = stringPrintf("# created %s\n# by Zylotica %s\n", timeToString(safeLocaltime(now)).c_str(),
                                    VERSION_STRING);
  bool failed = !printed(file, header.c_str());
  bool reported = false;  // a failure already told, so the file's is not told again
  SaveReport report;
  if (whole) {
    if (options & SAVE_BACKUP)
      failed |= !printed(file, stringPrintf("\n# automatic backup #%ld (simtime=%lld)\n# original file: %s\n",
                                            static_cast<long>(backupCounter), static_cast<long long>(stepNumber),
                                            experimentFileName.c_str())
                                   .c_str());
    // The contents of a whole save come from this handler and not from saveObjects, so report
    // stays as it was created and logSaveReport has nothing to add.
    runHandler(ON_EXP_SAVE);
  } else if (saveObjects(file, options, genepool, population, report)) {
    failed = reported = true;
  }
  // A save started by the handler took the file object over: this file is cut short.
  if (takeover != fileTakeovers) {
    // fileObject is no longer this save's own here, so it is not closed. Setting failed makes a
    // save to disk abandon its output below.
    logPrintf("Simulator", "save", LOG_ERROR, "Another file was saved while writing '%s'", path.c_str());
    failed = reported = true;
  } else {
    fileObject.close();
  }

  if (toText) {
    // Copied only after the file object has been dealt with, with an explicit length, so the size
    // does not depend on a terminating zero.
    if (text) *text = SString(memory.c_str(), static_cast<int>(memory.size()));
  } else {
    SString old = path + "_old";
    // Starting from WRITE_FAILED sends an abandoned save through the same error return as a commit
    // that did not succeed.
    SafeFileWriter::Result result = SafeFileWriter::WRITE_FAILED;
    if (failed)
      writer.abandon();
    else
      result = writer.commit(overwrite ? nullptr : old.c_str());
    // The earlier file is to be kept under the old name unless overwrite is set: saving "run.expt"
    // asks for "run.expt_old". If that cannot be done, the commit is given up and the message
    // above the general one explains it, so the general one is held back.
    if (result == SafeFileWriter::KEEP_OLD_FAILED) {
      logPrintf("Simulator", "save", LOG_ERROR, "Cannot keep the old file as '%s', so '%s' was not replaced",
                old.c_str(), path.c_str());
      reported = true;
    }
    if (result != SafeFileWriter::COMMITTED) {
      if (!reported) logPrintf("Simulator", "save", LOG_ERROR, "Cannot write to file '%s'", path.c_str());
      return 1;
    }
  }
  // A whole save becomes the experiment that later backups belong to, and their numbering starts
  // again. A backup must not do this, or the next one would take its name from the backup. A save
  // to text leaves the name empty, which turns autosave into a no-op.
  if (whole && !(options & SAVE_BACKUP)) {
    experimentFileName = toText ? SString() : path;
    backupCounter = 0;
    checkpointCounter = 0;
  }
  logSaveReport(report);
  return failed ? 1 : 0;
}

// Settings and object counts get separate messages, and nothing is logged when neither was saved.
// The file is named through lastFileName, which save sets before writing.
void Simulator::logSaveReport(const SaveReport& report) {
  if (report.settings) logPrintf("Simulator", "save", LOG_INFO, "Settings saved to %s", describeFile().c_str());
  if (report.genotypes > 0 || report.creatures > 0)
    logPrintf("Simulator", "save", LOG_INFO, "%s saved to %s", countText(report.genotypes, report.creatures).c_str(),
              describeFile().c_str());
}

// Writes the object kinds chosen by options and returns true on failure, like the save calls it
// relies on. A genepool or population of -1 means all groups; with 2, only the group at index 2 is
// written, and an index beyond the last group writes none.
bool Simulator::saveObjects(VirtFILE* file, int options, int genepool, int population, SaveReport& report) {
  bool listFailed = false;
  if (options & SAVE_PARAMS) {
    // A failure here or in the statistics is only remembered, so the groups are still written, and
    // it is reported at the end. A failing group or member record ends the function at once.
    listFailed = simParams.save(file);
    report.settings = !listFailed;
  }
  if (options & SAVE_STATS) listFailed |= stats.save(file);
  // Logs and returns true, so that each error exit is a single return statement. The caller sets
  // reported on that result and does not log the failure again.
  auto failure = [] {
    logPrintf("Simulator", "save", LOG_ERROR, "Error while saving");
    return true;
  };

  for (int i = 0; i < genepools->getGroupCount(); i++) {
    if (genepool != -1 && genepool != i) continue;
    GenGroup* pool = genepools->getPool(i);
    if (options & SAVE_GENEPOOL_SETTINGS) {
      genepools->selectGroup(i);
      Param settings(GenGroup::getStaticParam().getParamTable(), pool, "GenePool");
      if (settings.save(file)) return failure();
    }
    if (options & SAVE_GENOTYPES) {
      genepools->selectGroup(i);
      // One Param serves all members of the pool; select points it at the next genotype before
      // each record is written.
      Param record(Genotype::getParamTable(), nullptr, "org");
      for (int k = 0; k < pool->getMemberCount(); k++) {
        record.select(static_cast<DestrBase*>(pool->genotypeAt(k)));
        if (record.save(file)) return failure();
        // Counted only after the record was written, since the total ends up in the message of
        // logSaveReport.
        report.genotypes++;
      }
    }
  }
  for (int i = 0; i < populations->getGroupCount(); i++) {
    if (population != -1 && population != i) continue;
    LiveGroup* group = populations->getPopulation(i);
    if (options & SAVE_POPULATION_SETTINGS) {
      populations->selectGroup(i);
      Param settings(LiveGroup::getStaticParam().getParamTable(), group, "Population");
      if (settings.save(file)) return failure();
    }
    if (options & SAVE_CREATURES) {
      populations->selectGroup(i);
      Param creature(Creature::getStaticParam().getParamTable(), nullptr, "Creature");
      for (int k = 0; k < group->getMemberCount(); k++) {
        creature.select(group->creatureAt(k));
        if (creature.save(file)) return failure();
        report.creatures++;
      }
    }
  }
  if (listFailed) return failure();
  return false;
}

void Simulator::autosave() {
  // Cleared before the name is checked, so a request made while no experiment file is known is
  // dropped and does not stay pending.
  autosaveRequested = false;
  if (experimentFileName.len() == 0) return;
  // Raised before the name is built, so the first backup is number 1. Three digits are a minimum
  // width: 7 gives "_007" and 1000 gives "_1000", placed between the base name and the extension.
  // SAVE_BACKUP makes save keep both the counter and the experiment name.
  backupCounter++;
  std::string name = experimentFileName.c_str();
  SString backup(stringPrintf("%s_%03ld%s", removeExtension(name).c_str(), static_cast<long>(backupCounter),
                              getExtension(name).c_str())
                     .c_str());
  save(backup, SAVE_WHOLE | SAVE_BACKUP, -1, -1);
}

// The name decides the destination, whatever SAVE_TO_TEXT says in options: null returns the saved
// text as a string, and a path writes a file and returns an empty value. A failed file save shows
// only in the log, as the result of save is not passed on.
ExtValue Simulator::saveFromScript(const ExtValue& name, int options, int genepool, int population,
                                   const char* method) {
  ExtValue result;
  if (name.isNull()) {
    SString text;
    save(SString(), options | SAVE_TO_TEXT, genepool, population, &text);
    result.setString(text);
    return result;
  }
  SString path = name.getString();
  // The path is used as given only for a user command outside a simulation step. In other cases
  // adjustPath has to accept it, or nothing is written.
  if (!(userCommandActive && !inStep) && !FileObject::adjustPath(path)) {
    logPrintf("Simulator", method, LOG_WARN, "not allowed in script");
    return result;
  }
  save(path, options & ~SAVE_TO_TEXT, genepool, population);
  return result;
}

// --- Loading ---

int Simulator::load(const SString& path, int options) {
  // An import into a slave asked from another thread: its messages are the slave's.
  std::optional<RedirectingLogger> slaveMessages;
  // Held in an optional so that the redirection exists only in this case, and then lasts until
  // load returns, covering the messages of the pass as well.
  if (!(options & LOAD_WHOLE) && coop && !coop->onOwnThread()) slaveMessages.emplace(&coop->getLoggers());
  lastFileName = path;
  logPrintf("Simulator", "load", LOG_INFO, "Loading from %s", describeFile().c_str());
  if (loadContext->loading) {
    const char* outer = loadContext->path.len() ? loadContext->path.c_str() : "another file";
    if (options & (LOAD_WHOLE | LOAD_SWITCH_EXPDEF)) {
      logPrintf("Simulator", "load", LOG_WARN,
                "Loading options: %x not allowed inside nested loads (file %s while loading %s)", options,
                path.c_str(), outer);
      // A nested load is cut down to an import: replacing the whole experiment or its definition
      // would pull the state from under the outer load. The remaining options still apply.
      options &= ~(LOAD_WHOLE | LOAD_SWITCH_EXPDEF);
    } else {
      logPrintf("Simulator", "load", LOG_INFO, "Nested loading: %s while loading %s", path.c_str(), outer);
    }
  }
  // An import needs this single pass. A whole load uses it to learn the definition's name, and
  // reads the contents in a second pass.
  if (!loadPass(path, options, true)) return 1;
  SafeFileWriter::removeStaleTemporaries(path.c_str());  // left by saves of this file that were killed
  if (!(options & LOAD_WHOLE)) return 0;
  // Must come between the passes, so that the ON_EXP_LOAD handler of the second one runs with the
  // definition the file names. If the name is unchanged, the definition already loaded is kept.
  if (expdefChangedDuringLoad) reloadexpdef();
  return loadPass(path, options, false) ? 0 : 1;
}

// Opens the file and installs a loader and context of its own for the duration of the pass, then
// puts the previous ones back, which is what lets loads nest. It returns false only if the file
// cannot be opened; errors met while reading are logged.
bool Simulator::loadPass(const SString& path, int options, bool firstPass) {
  VirtFILE* file = Vfopen(path.c_str(), "rb");
  if (!file) {
    logPrintf("Simulator", "load", LOG_ERROR, "Can't read from file '%s'", path.c_str());
    return false;
  }
  Loader passLoader(&vm, &userCode);
  Loader* previousLoader = currentLoader;
  LoadContext* previousContext = loadContext;
  LoadContext context;
  context.path = path;
  currentLoader = &passLoader;
  loaderParam.select(&passLoader);
  loadContext = &context;
  passLoader.setFile(file);
  passLoader.echoComments = filecomm != 0;

  if (options & LOAD_WHOLE) {
    // A whole load without the switch option makes this file the current experiment, so autosave
    // derives its names from it and counts from the start.
    if (!(options & LOAD_SWITCH_EXPDEF)) {
      experimentFileName = path;
      backupCounter = 0;
      checkpointCounter = 0;
    }
    // Set before the reset, so a setExpdef call made from here on sees a whole load and closes the
    // reader's file instead of starting a reset of its own.
    context.loading = true;
    context.options = options;
    resetToDefaults(false);
    if (firstPass) {
      ExpdefName named{expdefName};  // a file that names no definition keeps the current one
      Param nameParam(expdefNameTable, &named);
      MultiParamLoader& reader = passLoader.getReader();
      reader.addObject(ExtObject::uncounted(&named, &nameParam));
      reader.addBreakFlags(MultiParamLoader::AfterObject);
      {
        // Messages from this partial read are kept out of the normal log; the second pass reads
        // the file again.
        LoggerToMemory hidden(LOGGER_ENABLE);
        for (int status; (status = reader.go()) != MultiParamLoader::Finished;)
          if (status == MultiParamLoader::AfterObject && reader.getObjectName() == "sim_params") break;
      }
      // The reader must forget named and nameParam before this block ends, since both are locals
      // and it was given them uncounted.
      reader.closeFile();
      reader.clearObjects();
      // Tells load to call reloadexpdef before the second pass. A file without a sim_params object
      // is read to its end and leaves the name as it is.
      if (!(named.expdef == expdefName)) expdefChangedDuringLoad = true;
      expdefName = named.expdef;
    } else {
      if (filecomm) passLoader.getReader().addBreakFlags(MultiParamLoader::OnComment);
      runHandler(ON_EXP_LOAD);
    }
    context.loading = false;
    if (!firstPass && !expdefLoaded)
      logPrintf("Simulator", "load", LOG_ERROR, "The experiment cannot be loaded without the experiment definition");
  } else {
    doImport(options);
  }

  passLoader.getReader().closeFile();
  passLoader.getReader().clearObjects();
  fclose(file);
  // The current pointers refer to locals of this function, so they have to be restored before it
  // returns.
  currentLoader = previousLoader;
  loaderParam.select(previousLoader);
  loadContext = previousContext;
  return true;
}

// Reads the file object by object into the running simulation, adding to what is there. The Params
// are registered without a target: the reader stops before each object, and the loop selects or
// creates the target for it. They are locals, so the reader's list is cleared before returning.
void Simulator::doImport(int options) {
  MultiParamLoader& reader = currentLoader->getReader();
  Param genotypeReader(Genotype::getParamTable(), nullptr, "org");
  Param creatureReader(Creature::getSnapshotParam().getParamTable(), nullptr, "Creature");
  Param poolSettings(GenGroup::getStaticParam().getParamTable(), nullptr, "GenePool");
  Param oldPoolSettings(GenGroup::getStaticParam().getParamTable(), nullptr, "GenotypeGroup");
  Param populationSettings(LiveGroup::getStaticParam().getParamTable(), nullptr, "Population");
  Param oldPopulationSettings(LiveGroup::getStaticParam().getParamTable(), nullptr, "CreaturesGroup");
  // The settings have a fixed target, so unlike the others they need no branch in the loop before
  // they are read.
  if (options & LOAD_PARAMS) reader.addObject(ExtObject::uncounted(&simParams, &simParams));
  if (options & LOAD_GENOTYPES) reader.addObject(ExtObject::uncounted(nullptr, &genotypeReader));
  if (options & LOAD_CREATURES) reader.addObject(ExtObject::uncounted(nullptr, &creatureReader));
  if (options & LOAD_GENEPOOL_SETTINGS) {
    reader.addObject(ExtObject::uncounted(nullptr, &oldPoolSettings));
    reader.addObject(ExtObject::uncounted(nullptr, &poolSettings));
  }
  if (options & LOAD_POPULATION_SETTINGS) {
    reader.addObject(ExtObject::uncounted(nullptr, &oldPopulationSettings));
    reader.addObject(ExtObject::uncounted(nullptr, &populationSettings));
  }
  reader.addBreakFlags(MultiParamLoader::BeforeObject | MultiParamLoader::AfterObject | MultiParamLoader::OnComment |
                       MultiParamLoader::OnError);
  currentLoader->echoComments = filecomm != 0;
  loadContext->loading = true;
  loadContext->options = options;

  bool newGroups = (options & LOAD_NEW_GROUPS) != 0;
  // These indexes say where the next genotype or creature goes. With two pools and no new groups,
  // the sequence GenePool, org, GenePool, org uses pools 0, 0, 1, 1. The first flags keep the
  // first settings object from moving past group 0.
  int poolIndex = 0, populationIndex = 0;
  bool firstPool = true, firstPopulation = true;
  int genotypes = 0, creatures = 0;
  SString importedName = SString("Imported from ") + describeFile(true);
  for (;;) {
    int status = currentLoader->load();
    if (status == MultiParamLoader::Finished) break;
    // Reading ends at the first error, but objects imported before it stay and are still counted
    // in the closing message.
    if (status == MultiParamLoader::OnError) {
      logPrintf("Simulator", "load", LOG_ERROR, "%s", reader.getErrorText().c_str());
      break;
    }
    const SString& name = reader.getObjectName();
    if (status == MultiParamLoader::AfterObject) {
      if (name == "sim_params")
        logPrintf("Simulator", "load", LOG_INFO, "Settings loaded from %s", describeFile().c_str());
      continue;
    }
    if (status != MultiParamLoader::BeforeObject) continue;

    if (name == "org") {
      if (poolIndex >= genepools->getGroupCount()) {
        reader.skipObject();
        continue;
      }
      // Genotypes that come before any pool settings share one new pool named after the file.
      // Clearing firstPool makes the following ones join it.
      if (newGroups && firstPool) {
        GenGroup* pool = genepools->newGroup();
        pool->setName(importedName);
        poolIndex = pool->index;
        firstPool = false;
      }
      genepools->selectGroup(poolIndex);
      auto* genotype = new Genotype(Geno());
      genotypeReader.select(static_cast<DestrBase*>(genotype));
      // Takes a reference before the record is read into the genotype, so it has an owner during
      // the read too.
      ExtObject hold = Genotype::wrap(genotype);  // freed should the pool refuse it
      reader.loadObjectInto(ExtObject::uncounted(nullptr, &genotypeReader), true);
      genotypeReader.select(nullptr);
      genepools->getPool(poolIndex)->add(genotype);
      genotypes++;
    } else if (name == "Creature") {
      if (populationIndex >= populations->getGroupCount()) {
        reader.skipObject();
        continue;
      }
      if (newGroups && firstPopulation) {
        populationIndex = populations->addGroup(importedName)->index;
        firstPopulation = false;
      }
      populations->selectGroup(populationIndex);
      // A creature is read into a snapshot first, because it can only be built once its genotype
      // is known. The genotype is taken from the snapshot, the creature is created from it, and
      // the snapshot then supplies the saved state. With an invalid genotype or a failed creation
      // the record is dropped and not counted.
      SnapshotHold read(creatureReader.getParamTable());
      if (!read.object) {
        reader.skipObject();
        continue;
      }
      creatureReader.select(read.object);
      reader.loadObjectInto(ExtObject::uncounted(nullptr, &creatureReader), true);
      creatureReader.select(nullptr);
      std::unique_ptr<Geno> geno(Creature::getGenoFromSnapshot(read.object->getParam()));
      if (geno->isValid()) {
        LiveGroup* group = populations->getPopulation(populationIndex);
        if (Creature* creature = populations->createFromGeno(*geno, group, 0)) {
          creature->setFromSnapshot(read.object->getParam());
          creatures++;
        }
      }
    } else if (name == "GenePool" || name == "GenotypeGroup") {
      if (name == "GenotypeGroup")
        logPrintf("Simulator", "doImport", LOG_WARN, "GenotypeGroup found in %s, please change to GenePool",
                  describeFile().c_str());
      if (newGroups) {
        poolIndex = genepools->newGroup()->index;
      } else if (!firstPool) {
        poolIndex++;
      }
      firstPool = false;
      // More settings objects than pools: the index stays past the end, so the genotypes that
      // follow are skipped too and do not land in the last pool.
      if (poolIndex >= genepools->getGroupCount()) {
        reader.skipObject();
        continue;
      }
      genepools->selectGroup(poolIndex);
      // Only the target is chosen here; the settings are read when the loop calls load again. Both
      // Params are pointed at the pool, so the current and the older object name fill the same
      // one.
      poolSettings.select(genepools->getPool(poolIndex));
      oldPoolSettings.select(genepools->getPool(poolIndex));
    } else if (name == "Population" || name == "CreaturesGroup") {
      if (name == "CreaturesGroup")
        logPrintf("Simulator", "doImport", LOG_WARN, "CreaturesGroup found in %s, please change to Population",
                  describeFile().c_str());
      // Works as for pools: with new groups each settings object gets a population of its own, and
      // otherwise the second and later ones move on to the next existing population.
      if (newGroups) {
        populationIndex = populations->newGroup()->index;
      } else if (!firstPopulation) {
        populationIndex++;
      }
      firstPopulation = false;
      if (populationIndex >= populations->getGroupCount()) {
        reader.skipObject();
        continue;
      }
      populations->selectGroup(populationIndex);
      populationSettings.select(populations->getPopulation(populationIndex));
      oldPopulationSettings.select(populations->getPopulation(populationIndex));
    }
  }
  // From here on setExpdef no longer treats a call as part of this import.
  loadContext->loading = false;
  reader.clearObjects();
  if (genotypes > 0 || creatures > 0)
    logPrintf("Simulator", "load", LOG_INFO, "%s loaded from %s", countText(genotypes, creatures).c_str(),
              describeFile().c_str());
}
