// cli/pov_export.cpp - POVExport, writes the running simulation as POV-Ray scene files, one per exported step.
//
// Sections: the script table; set-up and the step registration; settings and
// the file-name pattern; saving a scene; world.inc (fields, world, ground);
// the scene file (bodies, Parts, Joints, neurons).
#include "cli/pov_export.h"

#include "cli/export_path_rules.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/frame_name_pattern.h"
#include "foundation/value/ext_value.h"
#include "model/f0_tables.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/part.h"
#include "sim/world/block_surface.h"
#include "sim/camera/camera.h"
#include "sim/population/creature.h"
#include "sim/energy/energy_particles.h"
#include "sim/world/map_surface.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Writes a simulation as POV-Ray text: world.inc with the settings and the ground, and numbered
// scene files. While the export is enabled, one callback node leads from the simulation step
// through onStep and step to saveScene; exportNow gets there directly. The writers print to the
// member file, which saveScene and writeWorld set before calling them. In a scene, fields are
// declared as differences from the object of the same kind written before, so the order of writing
// matters and the previous pointers serve one scene only.
const char* const productAddress = "https://zylotica.org";

POVExport* self(void* object) { return static_cast<POVExport*>(object); }

void p_enable(void* object, ExtValue*, ExtValue* result) {
  self(object)->enable();
  result->setNull();
}

void p_disable(void* object, ExtValue*, ExtValue* result) {
  self(object)->disable();
  result->setNull();
}

void p_now(void* object, ExtValue*, ExtValue*) { self(object)->exportNow(); }

int set_povex_dust(void* object, const ExtValue* value) { return self(object)->setDust(value->getInt()); }
int set_povex_energy(void* object, const ExtValue* value) { return self(object)->setEnergy(value->getInt()); }
int set_povex_outfiles(void* object, const ExtValue* value) {
  return self(object)->setFileNamePattern(value->getString());
}
int set_povex_outdir(void* object, const ExtValue* value) {
  return self(object)->setOutputDirectory(value->getString());
}

constexpr int32_t notEditable = PARAM_NOTSAVED | PARAM_USERREADONLY;

// The 13 in the first entry is the number of field entries up to the null one; change both
// together.
constexpr ParamEntry povExportTable[] = {
    {"Export world: POV-Ray", 1, 13, "POVExport", nullptr, 0, nullptr, nullptr, nullptr},
    {"povex_outdir", 0, 0, "Output directory", "s 0 0 .", MEMBER_OFFSET(POVExport, outputDirectory), nullptr,
     set_povex_outdir, "Directory name WITHOUT trailing '/' sign"},
    {"povex_outfiles", 0, 0, "Output files pattern", "s 0 0 scene_%04d.pov", MEMBER_OFFSET(POVExport, fileNamePattern),
     nullptr, set_povex_outfiles, "Frame number replaces %d (eg. 'scene%03d.pov')"},
    {"povex_skip", 0, 0, "Skip frames", "d 0 100 0", MEMBER_OFFSET(POVExport, skip), nullptr, nullptr,
     "A scene file is generated each (n+1) simulation steps\n(a small value means more frames and smooth animation)"},
    {"povex_startf", 0, 0, "Starting frame#", "d 0 1000000 0", MEMBER_OFFSET(POVExport, startFrame), nullptr, nullptr,
     "Starting number"},
    {"povex_maxframes", 0, 0, "Maximum frames", "d 0 1000000 10000", MEMBER_OFFSET(POVExport, maxFrames), nullptr,
     nullptr, "How many frames are to be generated?"},
    {"povex_dust", 0, 0, "Dust particles", "d 0 1 1", MEMBER_OFFSET(POVExport, dust), nullptr, set_povex_dust, nullptr},
    {"povex_energy", 0, 0, "Energy particles", "d 0 1 1", MEMBER_OFFSET(POVExport, energy), nullptr, set_povex_energy,
     nullptr},
    {"povex_enable", 0, PARAM_CARRIED8, "Enable export", "p", 0, p_enable, nullptr, nullptr},
    {"povex_disable", 0, PARAM_CARRIED8, "Disable export", "p", 0, p_disable, nullptr, nullptr},
    {"povex_now", 0, PARAM_CARRIED8, "Export current scene", "p", 0, p_now, nullptr, nullptr},
    {"povex_currframe", 0, notEditable, "Next frame#", "d", MEMBER_OFFSET(POVExport, currentFrame), nullptr, nullptr,
     nullptr},
    {"povex_enabled", 0, notEditable, "Export enabled", "d 0 1", MEMBER_OFFSET(POVExport, enabled), nullptr, nullptr,
     nullptr},
    {"povex_lastfile", 0, notEditable, "Last filename", "s", MEMBER_OFFSET(POVExport, lastSceneFileName), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(povExportTable));

// Both views read the same kind of object with the same table, so fields compare by index.
bool sameLayout(ParamInterface& a, ParamInterface& b) { return a.getParamTable() == b.getParamTable(); }

// (ax, -ay, az): the angles of an orientation with X along x and Z towards z.
Pt3D sceneAngles(const Pt3D& x, const Pt3D& z) {
  GeometryWarningsOff quiet;  // parts on top of each other have no direction
  Pt3D angles;
  Pt3D::getAngles(angles, x, z);
  return Pt3D(angles.x, -angles.y, angles.z);
}

}  // namespace

// --- Set-up and the step registration ---

const ParamEntry* POVExport::getParamTable() { return povExportTable; }

POVExport::POVExport(Simulator* simulator, CallbackList* stepCallbacks, Camera* camera)
    : param(povExportTable, this), simulator(simulator), camera(camera), stepCallbacks(stepCallbacks) {}

// disable takes the node out of its list and gives back the dust and energy users, so the
// simulator and the list must still exist when an enabled exporter is destroyed.
POVExport::~POVExport() {
  if (enabled) disable();
}

void POVExport::setSimulator(Simulator* newSimulator) {
  simulator = newSimulator;
  updateStepRegistration();
}

void POVExport::setStepCallbacks(CallbackList* list) {
  stepCallbacks = list;
  updateStepRegistration();
}

void POVExport::setCamera(Camera* newCamera) {
  camera = newCamera;
  updateStepRegistration();
}

// Brings the registration in line with the current state, so it is called after any change of
// enabled, camera, simulator or list. One node exists while the export is enabled and all three
// pointers are set, otherwise none. stepNode and registeredIn are set and cleared together.
void POVExport::updateStepRegistration() {
  bool wanted = enabled && camera && simulator && stepCallbacks;
  // The node must leave the list it was added to, and stepCallbacks may already name another one;
  // hence registeredIn, and the old list must still be alive. On a change of list this block
  // removes the node and the next adds a new one.
  if (stepNode && (!wanted || registeredIn != stepCallbacks)) {
    registeredIn->remove(stepNode);
    stepNode = nullptr;
    registeredIn = nullptr;
  }
  if (wanted && !stepNode) {
    registeredIn = stepCallbacks;
    stepNode = registeredIn->add(new FunctionCallbackNode(onStep, this));
  }
}

// Restarts the numbering at startFrame and has world.inc written again with the next scene. When
// the export is already on nothing happens, so the numbering goes on and no user is counted twice.
void POVExport::enable() {
  if (enabled) return;
  skipCountdown = 0;
  enabled = 1;
  currentFrame = startFrame;
  worldWritten = false;
  updateStepRegistration();
  if (simulator && dust) simulator->getMechWorld().dustAddUser();
  if (simulator && energy) simulator->getEnergyParticles().addUser();
}

// step and saveScene call this too, so the node may be removed while its own callback is still
// running.
void POVExport::disable() {
  if (!enabled) return;
  // Must be cleared before updateStepRegistration, which would otherwise keep the node.
  enabled = 0;
  updateStepRegistration();
  if (simulator && dust) simulator->getMechWorld().dustRemoveUser();
  if (simulator && energy) simulator->getEnergyParticles().removeUser();
}

// --- Settings and the file-name pattern ---

int POVExport::setDust(int32_t value) {
  // An unchanged value must stop here, or a second user would be added for the same setting.
  if (value == dust) return 0;
  dust = value;
  if (enabled && simulator) {
    if (dust)
      simulator->getMechWorld().dustAddUser();
    else
      simulator->getMechWorld().dustRemoveUser();
  }
  return PSET_CHANGED;
}

// Follows the same rule as setDust: with the export off only the value is stored, and enable adds
// the user later.
int POVExport::setEnergy(int32_t value) {
  if (value == energy) return 0;
  energy = value;
  if (enabled && simulator) {
    if (energy)
      simulator->getEnergyParticles().addUser();
    else
      simulator->getEnergyParticles().removeUser();
  }
  return PSET_CHANGED;
}

// Tries the pattern on frame 0 and drops the result, then applies the script rule, then compares.
// A refused or unchanged pattern returns 0 and leaves the present one in place.
int POVExport::setFileNamePattern(const SString& pattern) {
  SString probe;
  if (!formatFileName(pattern, 0, probe)) {
    logPrintf("POVExport", "setFileNamePattern", LOG_ERROR,
              "File name pattern '%s' refused: it may hold one integer conversion (such as %%04d) and %%%% only",
              pattern.c_str());
    return 0;
  }
  if (!exportPatternAllowed(simulator, pattern, "POVExport")) return 0;
  if (pattern == fileNamePattern) return 0;
  fileNamePattern = pattern;
  return PSET_CHANGED;
}

int POVExport::setOutputDirectory(const SString& directory) {
  if (!exportDirectoryAllowed(simulator, directory, "POVExport")) return 0;
  if (directory == outputDirectory) return 0;
  outputDirectory = directory;
  return PSET_CHANGED;
}

bool POVExport::formatFileName(const SString& pattern, int32_t frame, SString& out) {
  std::string name;
  // On failure out keeps its old text.
  if (!formatFrameName(pattern.c_str(), frame, OtherPercent::REFUSE, name)) return false;
  out = SString(name.c_str(), int(name.size()));
  return true;
}

// Makes text fit between double quotes in a scene file. Control characters, line breaks and tabs
// included, are dropped; a quote or backslash gets a backslash before it, so a"b becomes a\"b.
// Null gives an empty text.
SString POVExport::escapeText(const char* text) {
  SString out;
  if (!text) return out;
  // Read as unsigned, since where char is signed the bytes from 0x80 up would be negative and be
  // dropped by the test for control characters.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p < 0x20 || *p == 0x7f) continue;
    if (*p == '"' || *p == '\\') out += '\\';
    out += static_cast<char>(*p);
  }
  return out;
}

// --- Saving a scene ---

void POVExport::onStep(void* exporter, intptr_t) { self(exporter)->step(); }

void POVExport::step() {
  // The value is tested before it is lowered: with skip 2 the next two steps see 2 and 1 and
  // return, the third sees 0 and saves.
  if (skipCountdown-- > 0) return;
  saveScene();
  skipCountdown = skip;
  // saveScene has already raised currentFrame: with startFrame 5 and maxFrames 10 it reaches 15
  // after the tenth scene, and the export ends. The export may also have been ended by saveScene
  // itself.
  if (currentFrame - startFrame >= maxFrames && enabled) disable();
}

// Works with the export off as well and writes world.inc anew on each call. It shares currentFrame
// with the stepwise export, so its scenes take numbers from the same sequence.
void POVExport::exportNow() {
  writeWorld();
  saveScene();
}

// Goes through what a scene needs: camera and simulator, directory, world.inc, file name, open
// file. Without the first two it just returns; a failure at a later stage ends a running export,
// so the same error does not come back at each step.
void POVExport::saveScene() {
  if (!camera || !simulator) return;
  if (outputDirectory.len() == 0) outputDirectory = ".";
  if (!Vdirexists(outputDirectory.c_str(), true)) {
    logPrintf("POVExport", "saveScene", LOG_WARN, "Can't write to output directory '%s'. Disabling export...",
              outputDirectory.c_str());
    if (enabled) disable();
    return;
  }
  // The stepwise export writes the world once after enable, so later changes of its settings reach
  // world.inc only through another enable or exportNow.
  if (!worldWritten) {
    if (!writeWorld()) {
      if (enabled) disable();
      return;
    }
    worldWritten = true;
  }
  // A scene file may leave out only what it has declared itself, so comparing starts afresh. The
  // old pointers could also lead to creatures deleted since the last scene.
  previousCreature = nullptr;
  previousModel = nullptr;
  previousPart = nullptr;
  previousJoint = nullptr;
  previousNeuro = nullptr;
  SString name;
  if (!formatFileName(fileNamePattern, currentFrame, name)) {
    logPrintf("POVExport", "saveScene", LOG_ERROR, "Bad file name pattern '%s'. Disabling export...",
              fileNamePattern.c_str());
    if (enabled) disable();
    return;
  }
  lastSceneFileName = outputDirectory + "/" + name;
  currentFrame++;
  // Runs after lastSceneFileName is set and before the file is opened, so a callback can read the
  // name but finds no new content yet.
  sceneCallbacks.action(0);
  file = Vfopen(lastSceneFileName.c_str(), "wt");
  if (!file) {
    if (enabled) disable();
    return;
  }
  writeScene();
  fclose(file);
  file = nullptr;
}

// --- world.inc ---

void POVExport::writeFieldDeclarations(ParamInterface& object, ParamInterface* reference, int lowGroup,
                                       int highGroup) {
  // Prints a #declare for each number or one-line text that passes the filters. A value equal to
  // the reference's is left out, because a POV-Ray #declare holds until it is replaced. The
  // reference must therefore be the object declared last in the same file, and since fields are
  // matched by index it must use the same table.
  const char* className = object.getName();
  for (int i = 0; i < object.getPropCount(); i++) {
    int group = object.getGroup(i);
    // Leaves out the groups from lowGroup to highGroup, both included: 0 and 1 skip the first two
    // groups. A negative lowGroup turns this filter off.
    if (lowGroup >= 0 && group >= lowGroup && group <= highGroup) continue;
    const char* type = object.getType(i);
    const char* id = object.getId(i);
    switch (type ? type[0] : 0) {
      case 'f': {
        double value = object.getDouble(i);
        if (reference && reference->getDouble(i) == value) continue;
        fprintf(file, "#declare field_%s_%s=%g;\n", className, id, value);
        break;
      }
      case 'd': {
        int32_t value = object.getInt(i);
        if (reference && reference->getInt(i) == value) continue;
        fprintf(file, "#declare field_%s_%s=%d;\n", className, id, value);
        break;
      }
      case 's': {
        int32_t multiline = 0, maxLength = 0;
        SString defaultText;
        object.getMinMaxString(i, multiline, maxLength, defaultText);
        // A multi-line text is left out altogether; escapeText would run its lines together.
        if (multiline == 1) continue;
        SString value = object.getString(i);
        if (reference && reference->getString(i) == value) continue;
        fprintf(file, "#declare field_%s_%s=\"%s\"\n", className, id, escapeText(value.c_str()).c_str());
        break;
      }
      default:  // objects, procedures and any-values have no scene form
        break;
    }
  }
}

// Returns false without a simulator or when world.inc cannot be opened; file is untouched then.
bool POVExport::writeWorld() {
  if (!simulator) return false;
  SString path = (outputDirectory.len() ? outputDirectory : SString(".")) + "/world.inc";
  VirtFILE* out = Vfopen(path.c_str(), "wb");
  if (!out) return false;
  VirtFILE* scene = file;  // the writers below write to file
  file = out;
  World& world = simulator->getWorld();
  fprintf(file, "// POV-Ray include file generated by Zylotica, %s\n\n", productAddress);
  writeFieldDeclarations(world.getParam(), nullptr, -1, -1);
  for (Param* settings : simulator->getMechWorld().getEngineSettings())
    writeFieldDeclarations(*settings, nullptr, -1, -1);
  fprintf(file, "BeginWorld()\n");
  if (ZyloSurface* surface = world.getSurface()) {
    if (world.getType() == World::TYPE_BLOCKS)
      writeBlocks(*surface, world.getSize());
    else if (world.getType() == World::TYPE_HEIGHT_FIELD)
      writeHeightField(*surface);
  }
  fprintf(file, "EndWorld()\n");
  fclose(out);
  file = scene;
  return true;
}

// Writes one macro call for each flat or sloping block. A slope takes its two heights from the
// neighbours along its direction. The outer ring is not written, but it supplies such neighbours,
// so i - 1 and i + 1 stay inside the map.
void POVExport::writeBlocks(ZyloSurface& surface, double worldSize) {
  // The type test is what makes the static_cast of the cells to MapBlock below valid.
  if (!dynamic_cast<BlockSurface*>(&surface) || !surface.getMapCell(0, 0)) return;
  int nx = surface.getMapXSize(), ny = surface.getMapYSize();
  // A map always has its margin ring; without world blocks inside it a block spans the world.
  double blockX = nx > 2 ? worldSize / (nx - 2) : worldSize;
  double blockY = ny > 2 ? worldSize / (ny - 2) : worldSize;
  fprintf(file, "#declare WorldBlockX=%lg;\n", blockX);
  fprintf(file, "#declare WorldBlockY=%lg;\n", blockY);
  auto cell = [&surface](int i, int j) { return static_cast<const MapBlock*>(surface.getMapCell(i, j)); };
  for (int j = 1; j <= ny - 2; j++) {
    // With 12 rows and a world of size 100, blockY is 100 / 10 = 10, and row 3 starts at y = 20.
    double y = (j - 1) * blockY;
    for (int i = 1; i <= nx - 2; i++) {
      double x = (i - 1) * blockX;
      const MapBlock* block = cell(i, j);
      switch (block->type) {
        case MapBlock::HORIZONTAL:
          fprintf(file, "FlatBlock(%lg,%lg,%lg)\n", x, y, block->z);
          break;
        case MapBlock::WEST_EAST_SLOPE:
          fprintf(file, "SlideBlockX(%lg,%lg,%lg,%lg)\n", x, y, cell(i - 1, j)->z, cell(i + 1, j)->z);
          break;
        case MapBlock::NORTH_SOUTH_SLOPE:
          fprintf(file, "SlideBlockY(%lg,%lg,%lg,%lg)\n", x, y, cell(i, j - 1)->z, cell(i, j + 1)->z);
          break;
        default:
          break;
      }
    }
  }
}

void POVExport::writeHeightField(ZyloSurface& surface) {
  if (!dynamic_cast<MapSurface*>(&surface) || !surface.getMapCell(0, 0)) return;
  int nx = surface.getMapXSize(), ny = surface.getMapYSize();
  // Rows form the outer dimension, so cell (i, j) is MapData[j][i]. Unlike in writeBlocks, the
  // outermost cells are written too.
  fprintf(file, "#declare MapData=array[%d][%d]{\n", ny, nx);
  for (int j = 0; j < ny; j++) {
    fprintf(file, "   {");
    for (int i = 0; i < nx; i++)
      fprintf(file, i ? ",%g" : "%g", *static_cast<const double*>(surface.getMapCell(i, j)));
    fprintf(file, j + 1 < ny ? "},\n" : "}\n");
  }
  fprintf(file, "}\n");
}

// --- The scene file ---

void POVExport::writeScene() {
  fprintf(file, "// POV-Ray scene file generated by Zylotica, %s\n\n", productAddress);
  fprintf(file, "#declare AnimFrame=%d;\n", currentFrame);
  // POV-Ray reads from top to bottom, so the includes must stand before the first macro call.
  fprintf(file, "#include \"zylotica.inc\"\n#include \"world.inc\"\n// world.inc contains global animation parameters\n");
  Pt3D eye = camera->getPosition(), target = camera->getTarget();
  fprintf(file, "Camera(<%lg,%lg,%lg>,<%lg,%lg,%lg>)\n", eye.x, eye.y, eye.z, target.x, target.y, target.z);
  fprintf(file, "\nBeginScene()\n");
  MechWorld& mechWorld = simulator->getMechWorld();
  for (int i = 0; i < mechWorld.getObjectCount(); i++) writeObject(*mechWorld.getObject(i));
  if (dust) {
    fprintf(file, "\nBeginDust()\n");
    const MechWorld::Dust* particles = mechWorld.getDust();
    for (int i = 0; i < mechWorld.getDustCount(); i++) {
      const MechWorld::Dust& d = particles[i];
      fprintf(file, "Dust(%d,%d,<%lg,%lg,%lg>,%lg,%lg)\n", d.serial, d.age, d.x, d.y, d.z, (double)d.size,
              (double)d.alpha);
    }
    fprintf(file, "\nEndDust()\n");
  }
  if (energy) {
    EnergyParticles& particles = simulator->getEnergyParticles();
    EnergyParticles::DisplaySize size;
    size.init(particles, -1, -1);
    for (int i = 0; i < particles.getParticleCount(); i++) {
      const EnergyParticles::Energy& p = particles.getParticles()[i];
      fprintf(file, "EnergyParticle(%d,%d,<%lg,%lg,%lg>,%lg,%lg)\n", p.number, p.life, p.position.x, p.position.y,
              p.position.z, (double)p.energy, (double)size.forParticle(p));
    }
  }
  fprintf(file, "\nEndScene()\n");
}

// Takes the Model from the creature or, for a body without one, from the Part behind its first
// MechPart. With neither, only an empty BeginObject and EndObject pair is written. Fields are
// declared ahead of BeginObject, so they are already in force when it is read.
void POVExport::writeObject(MechObject& body) {
  Model* model = nullptr;
  if (body.creature) {
    model = &body.creature->getModel();
    Param creature(Creature::getStaticParam().getParamTable(), body.creature);
    Param previous(Creature::getStaticParam().getParamTable(), previousCreature);
    // previous may be built on a null object, so it is handed on only when there was an earlier
    // creature.
    writeFieldDeclarations(creature, previousCreature ? &previous : nullptr, -1, -1);
    previousCreature = body.creature;
  } else if (body.getPartCount() > 0 && body.getPart(0)->getPart()) {
    model = body.getPart(0)->getPart()->owner;
  }
  if (model) {
    Param modelParam(f0ModelTable, model), previous(f0ModelTable, previousModel);
    writeFieldDeclarations(modelParam, previousModel ? &previous : nullptr, -1, -1);
    previousModel = model;
  }
  fprintf(file, "BeginObject()\n");
  if (model) {
    for (int i = 0; i < body.getPartCount(); i++)
      if (Part* part = body.getPart(i)->getPart()) writePart(*body.getPart(i), *part, *model);
    for (int i = 0; i < body.getJointCount(); i++)
      if (Joint* joint = body.getJoint(i)->getJoint()) writeJoint(*body.getJoint(i), *joint, *model);
  }
  fprintf(file, "EndObject()\n\n");
}

// Takes the fields from the Part but the position and angles from the MechPart. previousPart runs
// on across objects, so the first Part of one body is compared with the last Part written for an
// earlier body.
void POVExport::writePart(MechPart& mechPart, Part& part, Model& model) {
  Param fields, previous;
  initPartParam(fields, &part);
  if (previousPart) initPartParam(previous, previousPart);
  writeFieldDeclarations(fields, previousPart ? &previous : nullptr, 0, 0);
  previousPart = &part;
  fprintf(file, "BeginPart(%d)\n", model.findPart(&part));
  Pt3D angles = sceneAngles(mechPart.orient.x, mechPart.orient.z);
  fprintf(file, "PartGeometry(<%lg,%lg,%lg>,<%lg,%lg,%lg>)\n", mechPart.pos.x, mechPart.pos.y, mechPart.pos.z,
          angles.x, angles.y, angles.z);
  writeNeurons(model, &part, nullptr);
  fprintf(file, "EndPart()\n");
}

void POVExport::writeJoint(MechJoint& mechJoint, Joint& joint, Model& model) {
  Param fields, previous;
  initJointParam(fields, &joint);
  if (previousJoint) initJointParam(previous, previousJoint);
  // A delta Joint and a plain one are laid out by different tables.
  bool compare = previousJoint && sameLayout(fields, previous);
  // After a change between the two kinds of Joint there is no reference, and the fields outside
  // groups 0 and 1 are declared in full.
  writeFieldDeclarations(fields, compare ? &previous : nullptr, 0, 1);
  previousJoint = &joint;
  fprintf(file, "BeginJoint(%d,%d)\n", model.findPart(joint.part1), model.findPart(joint.part2));
  Pt3D p1 = mechJoint.part1 ? mechJoint.part1->pos : Pt3D::zero;
  // A missing second end falls on the first. The direction is then zero, a case for which
  // sceneAngles silences the geometry warnings.
  Pt3D p2 = mechJoint.part2 ? mechJoint.part2->pos : p1;
  Pt3D axis = mechJoint.referenceAxis ? *mechJoint.referenceAxis : Pt3D(0, 0, 1);
  Pt3D angles = sceneAngles(p2 - p1, axis);
  fprintf(file, "JointGeometry(<%lg,%lg,%lg>,<%lg,%lg,%lg>,<%lg,%lg,%lg>)\n", p1.x, p1.y, p1.z, p2.x, p2.y, p2.z,
          angles.x, angles.y, angles.z);
  writeNeurons(model, nullptr, &joint);
  fprintf(file, "EndJoint()\n");
}

void POVExport::writeNeurons(Model& model, const Part* part, const Joint* joint) {
  SListTempl<Neuro*> found;
  // Callers set either part or joint and leave the other null; the neurons found are written
  // between the Begin and End lines of that element.
  model.findNeuros(found, nullptr, part, joint);
  for (Neuro* neuro : found) writeNeuro(*neuro);
}

void POVExport::writeNeuro(Neuro& neuro) {
  Param fields, previous;
  initNeuroParam(fields, &neuro);
  if (previousNeuro) initNeuroParam(previous, previousNeuro);
  writeFieldDeclarations(fields, previousNeuro ? &previous : nullptr, 0, 0);
  // The state is declared by hand but follows the same rule as the fields: written for the first
  // neuron of a scene, afterwards only when it differs.
  if (!previousNeuro || previousNeuro->state != neuro.state) fprintf(file, "#declare field_n_s=%g;\n", neuro.state);
  previousNeuro = &neuro;
  fprintf(file, "BeginNeuro(\"%s\")\nEndNeuro()\n", escapeText(neuro.getClassName().c_str()).c_str());
}
