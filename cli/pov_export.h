// cli/pov_export.h - POVExport, writes the running simulation as POV-Ray scene files, one per exported step.
//
// The exporter writes world.inc (the world settings, the ODE settings and the
// terrain) once per enabling, and numbered scene files (the camera, every
// body with its parts, joints and neurons, the dust and the energy particles)
// into an output directory. The files only declare values and call macros;
// the macros live in "zylotica.inc", which is the user's (data/zylotica.inc
// is ours).
//
// Settings blocks ("#declare field_<class>_<id>=...") of each object carry
// only what differs from the previous object of the same kind in the same
// file; POV-Ray keeps earlier declarations, so every macro sees the full set.
// Texts are written escaped, so names and genotypes cannot add directives.
//
// Scripts write only inside the program's directories, as with Simulator.save:
// the directory and the file-name pattern are checked when a script sets them;
// only the user's own command (outside a step) may name any directory.
//
// While enabled and given a Simulator, a camera and a step callback list, the
// exporter has one node in that list and writes a scene every (skip+1)-th
// step, until maxFrames scenes were written or writing fails.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class Camera;
class CallbackNode;
class Creature;
class Joint;
struct MechJoint;
class MechObject;
struct MechPart;
class Model;
class Neuro;
class Part;
class ParamInterface;
class Simulator;
class VirtFILE;
class ZyloSurface;

class POVExport {
 public:
  // Any may be null and be given later.
  explicit POVExport(Simulator* simulator = nullptr, CallbackList* stepCallbacks = nullptr, Camera* camera = nullptr);
  // Disables a running export.
  ~POVExport();
  POVExport(const POVExport&) = delete;
  POVExport& operator=(const POVExport&) = delete;

  void setSimulator(Simulator* newSimulator);
  void setStepCallbacks(CallbackList* list);
  void setCamera(Camera* newCamera);

  void enable();
  void disable();
  // povex_now: world.inc and one scene, whether enabled or not.
  void exportNow();
  // The next scene file (and world.inc when it is due); nothing without a camera or a Simulator.
  void saveScene();
  // world.inc in the output directory; false when it cannot be opened.
  bool writeWorld();

  // Setters of povex_dust and povex_energy: 0 when unchanged, else PSET_CHANGED;
  // while enabled the exporter's use of the dust and of the energy particles follows.
  int setDust(int32_t value);
  int setEnergy(int32_t value);
  // Setter of povex_outfiles: a pattern with more than one integer conversion
  // or any other '%' sequence is refused (logged, the previous one kept); so
  // is, from a script, a name with a directory separator.
  int setFileNamePattern(const SString& pattern);
  // Setter of povex_outdir: from a script, a directory that is absolute or has
  // a ".." part is refused (logged, the previous one kept).
  int setOutputDirectory(const SString& directory);

  // The pattern with frame in place of its integer conversion; false (out
  // untouched) when the pattern holds anything but one such conversion and "%%".
  static bool formatFileName(const SString& pattern, int32_t frame, SString& out);
  // The text as a POV-Ray string body: '"' and '\' escaped, control characters dropped.
  static SString escapeText(const char* text);

  // The script object POVExport, bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  // --- The POVExport fields ---
  int32_t startFrame = 0;
  int32_t currentFrame = 0;
  int32_t maxFrames = 10000;
  int32_t skip = 0;
  int32_t enabled = 0;
  int32_t dust = 1;
  int32_t energy = 1;
  SString fileNamePattern{"scene_%04d.pov"};
  SString outputDirectory{"."};
  SString lastSceneFileName;

  // Called with 0 after each scene file is named and before it is written.
  CallbackList sceneCallbacks;

 private:
  static void onStep(void* exporter, intptr_t argument);
  void step();
  void updateStepRegistration();
  void writeScene();
  void writeObject(MechObject& body);
  void writePart(MechPart& mechPart, Part& part, Model& model);
  void writeJoint(MechJoint& mechJoint, Joint& joint, Model& model);
  void writeNeurons(Model& model, const Part* part, const Joint* joint);
  void writeNeuro(Neuro& neuro);
  void writeBlocks(ZyloSurface& surface, double worldSize);
  void writeHeightField(ZyloSurface& surface);
  // Each field of object, except those of the groups lowGroup..highGroup
  // (none when lowGroup < 0), and those equal to the reference's.
  void writeFieldDeclarations(ParamInterface& object, ParamInterface* reference, int lowGroup, int highGroup);

  VirtFILE* file = nullptr;  // the file being written
  Param param;
  int32_t skipCountdown = 0;
  Simulator* simulator = nullptr;
  Camera* camera = nullptr;
  CallbackList* stepCallbacks = nullptr;
  CallbackList* registeredIn = nullptr;
  CallbackNode* stepNode = nullptr;  // owned by registeredIn
  bool worldWritten = false;
  Creature* previousCreature = nullptr;
  Model* previousModel = nullptr;
  Part* previousPart = nullptr;
  Joint* previousJoint = nullptr;
  Neuro* previousNeuro = nullptr;
};
