// viewer/style/geom_builder.cpp - GeomBuilder, the style scripts' node-building matrix and scene-graph node operations.
#include "viewer/style/geom_builder.h"

#include "foundation/files/virt_file.h"
#include "foundation/math/orient.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "script/classes/orient_object.h"
#include "script/classes/xyz_object.h"
#include "script/vm_launch_code.h"
#include "viewer/style/material_object.h"
#include "viewer/style/ssg_node.h"
#include "viewer/style/visual_model.h"
#include <plib/ssg.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

GeomBuilder* self(void* o) { return static_cast<GeomBuilder*>(o); }

// Null both for a value without a node and for a leaf node. A transform passes, since ssgTransform
// is a kind of ssgBranch.
ssgBranch* branchOf(const ExtValue& value) {
  ssgEntity* node = SSGNode::nodeOf(value);
  return node && node->isAKindOf(ssgTypeBranch()) ? static_cast<ssgBranch*>(node) : nullptr;
}

// Quiet checks: a wrong argument does nothing and logs nothing.
const Pt3D* pointArg(const ExtValue& value) {
  // The type is tested before fromObject is called, so the conversion sees only an XYZ object.
  return value.getObjectTarget("XYZ", false) ? &Pt3D_Ext::fromObject(value, false)->point : nullptr;
}
const Orient* orientArg(const ExtValue& value) {
  return value.getObjectTarget("Orient", false) ? &Orient_Ext::fromObject(value)->orientation : nullptr;
}

// Script arguments arrive last first.
void p_addTransform(void* o, ExtValue* args, ExtValue*) { self(o)->addTransform(args[0]); }
void p_addBranch(void* o, ExtValue* args, ExtValue*) { self(o)->addBranch(args[0]); }
void p_add(void* o, ExtValue* args, ExtValue* r) {
  self(o)->add(args[0]);
  r->setNull();
}
void p_setMatrix(void* o, ExtValue* args, ExtValue* r) {
  self(o)->setMatrix(args[0]);
  r->setNull();
}
void p_getBranch(void*, ExtValue* args, ExtValue* r) { *r = GeomBuilder::getBranch(args[1], args[0].getInt()); }
void p_dump(void*, ExtValue* args, ExtValue* r) {
  GeomBuilder::dump(args[1], args[0].getInt());
  r->setNull();
}
void p_matrixReset(void* o, ExtValue*, ExtValue* r) {
  self(o)->matrixReset();
  r->setNull();
}
// One handler for the operations taking three numbers, with the method as template argument. For
// matrixMove(1,2,3) args[2] is 1, args[1] is 2 and args[0] is 3, hence the falling indices.
template <void (GeomBuilder::*OP)(double, double, double)>
void p_xyz(void* o, ExtValue* args, ExtValue* r) {
  (self(o)->*OP)(args[2].getDouble(), args[1].getDouble(), args[0].getDouble());
  r->setNull();
}
// The same operations fed from one XYZ object; with another kind of value the matrix stays as it
// was.
template <void (GeomBuilder::*OP)(double, double, double)>
void p_point(void* o, ExtValue* args, ExtValue* r) {
  if (const Pt3D* p = pointArg(args[0])) (self(o)->*OP)(p->x, p->y, p->z);
  r->setNull();
}
// The three numbers go as one Pt3D to Orient, which turns them into a rotation; p_orient below
// takes a finished Orient instead.
template <void (GeomBuilder::*OP)(const Orient&)>
void p_angles(void* o, ExtValue* args, ExtValue* r) {
  (self(o)->*OP)(Orient(Pt3D(args[2].getDouble(), args[1].getDouble(), args[0].getDouble())));
  r->setNull();
}
template <void (GeomBuilder::*OP)(const Orient&)>
void p_orient(void* o, ExtValue* args, ExtValue* r) {
  if (const Orient* orient = orientArg(args[0])) (self(o)->*OP)(*orient);
  r->setNull();
}

// This getter and the setter below serve currentNode, rootNode and updatingNode through a member
// pointer. The setter stores the value as it comes; what it holds is looked at on use, by branchOf
// and SSGNode::nodeOf.
template <ExtValue GeomBuilder::*NODE>
void get_node(void* o, ExtValue* r) {
  *r = self(o)->*NODE;
}
template <ExtValue GeomBuilder::*NODE>
int set_node(void* o, const ExtValue* v) {
  self(o)->*NODE = *v;
  return PSET_CHANGED;
}

// The text belongs to the code object and not to a plain member of the builder, so the field needs
// this pair in place of an offset.
void get_code(void* o, ExtValue* r) { r->setString(self(o)->code.getSource()); }
int set_code(void* o, const ExtValue* v) {
  self(o)->code.setSource(v->getString());
  return PSET_CHANGED;
}

constexpr const char* STYLE_HELP =
    "A visual style builds each creature's geometry. For the model and for every Part, Joint and Neuro, the function "
    "STYLE_ELEMENT_build() is called, where STYLE is the visual style (then its parts after each \"_\", then "
    "\"default\") and ELEMENT the element's own style (\"model\", \"part\", \"joint\", \"neuro\" or the "
    "genotype's). A build function hangs nodes under GeomBuilder.currentNode and names the element's geometry in "
    "Element.node; STYLE_ELEMENT_update() then follows the simulation. Call the Element.useXXX() functions before "
    "using Part, Joint, Neuro, MechPart, MechJoint, Model or Creature. VisualModel is the creature's visual model: "
    "its style arguments, colour and shadow sizes.";

constexpr int32_t NODE_FLAGS = PARAM_NOTSAVED | PARAM_UNLISTED;
constexpr int32_t PROC = PARAM_UNLISTED;
constexpr const char* MOVE_HELP = "MechPart.pos can be used here";

// Five plain fields, 16 matrix cells and 16 procedures. The arrays have two rows more, for the
// heading row and the end marker, so adding a field or procedure means raising this sum too.
constexpr int FIELDS = 5 + 16 + 16;

// Evaluated at compile time, which lets getParamTable check the number of rows with a
// static_assert.
constexpr std::array<ParamEntry, FIELDS + 2> makeTable() {
  constexpr const char* names[16] = {"matrix[0,0]", "matrix[0,1]", "matrix[0,2]", "matrix[0,3]",
                                     "matrix[1,0]", "matrix[1,1]", "matrix[1,2]", "matrix[1,3]",
                                     "matrix[2,0]", "matrix[2,1]", "matrix[2,2]", "matrix[2,3]",
                                     "matrix[3,0]", "matrix[3,1]", "matrix[3,2]", "matrix[3,3]"};
  constexpr const char* ids[16] = {"matrix00", "matrix01", "matrix02", "matrix03", "matrix10", "matrix11",
                                   "matrix12", "matrix13", "matrix20", "matrix21", "matrix22", "matrix23",
                                   "matrix30", "matrix31", "matrix32", "matrix33"};
  std::array<ParamEntry, FIELDS + 2> t{};
  int i = 0;
  t[i++] = {"GeomBuilder", 1, FIELDS, "GeomBuilder",
            "Scene graph access (build and manipulate the 3D object tree).", 0, nullptr, nullptr, nullptr};
  t[i++] = {"code", 0, 0, "Script", "s 1", 0, get_code, set_code, nullptr};
  t[i++] = {"currentNode", 0, NODE_FLAGS, "currently selected node", "oSSGNode",
            0, get_node<&GeomBuilder::currentNode>, set_node<&GeomBuilder::currentNode>, nullptr};
  t[i++] = {"rootNode", 0, NODE_FLAGS, "object's root node", "oSSGNode", 0,
            get_node<&GeomBuilder::rootNode>, set_node<&GeomBuilder::rootNode>, nullptr};
  t[i++] = {"updatingNode", 0, NODE_FLAGS, "geometry node to be associated with current creature's element",
            "oSSGNode", 0, get_node<&GeomBuilder::updatingNode>, set_node<&GeomBuilder::updatingNode>, nullptr};
  t[i++] = {"defaultStyle", 0, PARAM_NOTSAVED, "default style", "s", MEMBER_OFFSET(GeomBuilder, defaultStyle),
            nullptr, nullptr, nullptr};
  // Cell [r,c] is element 4 * r + c of the flat array: "matrix[3,1]" is m = 13, the y of the
  // translation, at 13 doubles from the start of the matrix.
  for (int m = 0; m < 16; m++)
    t[i++] = {ids[m], 0, NODE_FLAGS, names[m], "f",
              MEMBER_OFFSET(GeomBuilder, matrix) + m * static_cast<intptr_t>(sizeof(double)), nullptr, nullptr,
              nullptr};
  t[i++] = {"addTransform", 0, PROC, "addTransform", "p oSSGNode(oSSGNode parent node)", 0, p_addTransform, nullptr,
            "create the transform node as a child of the parent node and make it the new current node."};
  t[i++] = {"addBranch", 0, PROC, "addBranch", "p oSSGNode()", 0, p_addBranch, nullptr,
            "create the branch node as a child of the current node and make it the new current node"};
  t[i++] = {"add", 0, PROC, "add", "p oSSGNode(oSSGNode)", 0, p_add, nullptr, "add a child node to the current node"};
  t[i++] = {"matrixReset", 0, PROC, "load identity matrix", "p()", 0, p_matrixReset, nullptr, nullptr};
  t[i++] = {"matrixMove", 0, PROC, "translate matrix", "p(f x,f y,f z)", 0, p_xyz<&GeomBuilder::matrixMove>,
            nullptr, nullptr};
  t[i++] = {"matrixPosition", 0, PROC, "set matrix translation", "p(f x,f y,f z)", 0,
            p_xyz<&GeomBuilder::matrixPosition>, nullptr, nullptr};
  t[i++] = {"matrixScale", 0, PROC, "scale matrix", "p(f x,f y,f z)", 0, p_xyz<&GeomBuilder::matrixScale>, nullptr,
            nullptr};
  t[i++] = {"matrixOrient", 0, PROC, "set matrix orientation", "p(f x,f y,f z)", 0,
            p_angles<&GeomBuilder::matrixOrient>, nullptr, nullptr};
  t[i++] = {"matrixRotate", 0, PROC, "rotate matrix", "p(f x,f y,f z)", 0, p_angles<&GeomBuilder::matrixRotate>,
            nullptr, nullptr};
  t[i++] = {"matrixRotate1", 0, PROC, "rotate matrix", "p(oOrient)", 0, p_orient<&GeomBuilder::matrixRotate>,
            nullptr, nullptr};
  t[i++] = {"matrixMove1", 0, PROC, "translate matrix", "p(oXYZ)", 0, p_point<&GeomBuilder::matrixMove>, nullptr,
            MOVE_HELP};
  t[i++] = {"matrixPosition1", 0, PROC, "set matrix translation", "p(oXYZ)", 0,
            p_point<&GeomBuilder::matrixPosition>, nullptr, MOVE_HELP};
  t[i++] = {"matrixOrient1", 0, PROC, "set matrix orientation", "p(oOrient)", 0,
            p_orient<&GeomBuilder::matrixOrient>, nullptr, "MechPart.orient can be used here"};
  t[i++] = {"setMatrix", 0, PROC, "set matrix", "p(oSSGNode transform node)", 0, p_setMatrix, nullptr,
            "copy current matrix into specified node"};
  t[i++] = {"getBranch", 0, PROC, "getBranch", "p oSSGNode(oSSGNode branch node,d branch index)", 0, p_getBranch,
            nullptr, nullptr};
  t[i++] = {"dump", 0, PROC, "dump object hierarchy", "p(oSSGNode node,d level)", 0, p_dump, nullptr, nullptr};
  return t;  // the last row stays the zero end marker
}

}  // namespace

const ParamEntry* GeomBuilder::getParamTable() {
  static constexpr std::array<ParamEntry, FIELDS + 2> table = makeTable();
  static_assert(paramFieldCountMatches(table.data(), table.size(), 0));
  return table.data();
}

// The material interface is made from materialObject, so that member must be declared before it:
// members are initialized in order of declaration, whatever the order of this list.
GeomBuilder::GeomBuilder(VMCode* parent, VMachine* vm, const ParamEntry* sceneTable)
    : materialObject(MaterialObject::makeObject(nullptr)),
      material(MaterialObject::getParamTable(), materialObject.getObject()),
      defaultStyle("default"),
      code(parent),
      launches(&code, vm),
      scene(sceneTable, nullptr, "Scene"),
      param(getParamTable(), this) {
  matrixReset();
  // A static pointer shared by all builders: the one constructed last provides the texture cache.
  MaterialObject::currentTextureLoader = &textures;
  code.name = "Visual style definition";
  code.description = STYLE_HELP;
  setStyleDirectory("3dobj");
  // Registered once for the builder's whole life. Some, such as scene and element.visualModel, are
  // only switched to another target with select when something is built, so scripts keep the same
  // object names throughout.
  ParamInterface* objects[] = {&param,
                               &element.part,
                               &element.joint,
                               &element.neuro,
                               &element.mechPart,
                               &element.mechJoint,
                               &loader.scriptObject(),
                               &vertexBuilder.scriptObject(),
                               &material,
                               &gl.scriptObject(),
                               &element.scriptObject(),
                               &element.visualModel,
                               &element.model,
                               &element.creature,
                               &scene};
  for (ParamInterface* o : objects) code.addObject(o);
}

// The pointer is cleared only if it is still this builder's, since a builder made later may have
// put its own cache there.
GeomBuilder::~GeomBuilder() {
  // Material must not reach a texture cache that is gone.
  if (MaterialObject::currentTextureLoader == &textures) MaterialObject::currentTextureLoader = nullptr;
}

void GeomBuilder::addObject(ParamInterface* object) {
  const char* name = object->getName();
  int readOnly = 0;
  // The first object under a name stays: another of the same name is left out without a message.
  if (!code.findObject(name, static_cast<int>(strlen(name)), &readOnly)) code.addObject(object);
}

void GeomBuilder::removeObject(ParamInterface* object) {
  // Compiled code may refer to the object being removed, so it has to be compiled again before it
  // runs.
  code.setStatus(VMCode::NOT_COMPILED);
  code.removeObject(object);
}

void GeomBuilder::setTexturesMode(int mode) {
  sprites.texturesMode = mode;
  // This copy is static and so applies to materials of all builders, while the line above sets
  // only this builder's sprites.
  MaterialObject::texturesMode = mode;
}

void GeomBuilder::setStyleDirectory(const SString& directory) {
  styleDirectory = directory;
  // Points into the member's own text, not the argument's, which may be gone after the call. A
  // change of styleDirectory that bypassed this method would leave the pointer stale.
  code.inheritedText = styleDirectory.c_str();
}

// Raising the generation makes it differ from the generationAtBuild of visual models already
// built. The listeners run next, so that SSGZyloWorld, for one, drops its geometry before the
// loaded models and textures are cleared.
void GeomBuilder::restyle() {
  generation++;
  restyleListeners.action(0);
  loader.clear();
  textures.clear();
}

// Without a branch as parent the new node hangs nowhere, and the value in currentNode is what
// holds it. The parent is used before currentNode is assigned because it may be a reference to
// currentNode itself.
void GeomBuilder::attachAsCurrent(ssgEntity* node, const ExtValue& parent) {
  if (ssgBranch* branch = branchOf(parent)) branch->addKid(node);
  currentNode = SSGNode::makeValue(node);
}

void GeomBuilder::addTransform(const ExtValue& parent) { attachAsCurrent(new ssgTransform, parent); }

void GeomBuilder::addBranch(const ExtValue& parent) { attachAsCurrent(new ssgBranch, parent); }

// Unlike addTransform and addBranch, this leaves currentNode alone, so several children can be
// added in a row.
void GeomBuilder::add(const ExtValue& child) {
  ssgEntity* node = SSGNode::nodeOf(child);
  ssgBranch* branch = branchOf(currentNode);
  if (node && branch) branch->addKid(node);
}

void GeomBuilder::setMatrix(const ExtValue& node) {
  ssgEntity* entity = SSGNode::nodeOf(node);
  if (!entity || !entity->isAKindOf(ssgTypeTransform())) return;
  sgMat4 m;
  // Copies the cells as floats, cell 13 to m[3][1] for instance. The node doesn't follow later
  // changes of the builder's matrix until setMatrix is called again.
  for (int i = 0; i < 16; i++) m[i / 4][i % 4] = static_cast<float>(matrix[i]);
  static_cast<ssgTransform*>(entity)->setTransform(m);
}

ExtValue GeomBuilder::getBranch(const ExtValue& branch, int index) {
  ssgEntity* node = SSGNode::nodeOf(branch);
  if (!node) return ExtValue();
  ssgBranch* b = branchOf(branch);
  // Something that is a node but has no such child gives a value made from a null node, whereas a
  // non-node above gives an empty value. With two children, indices 0 and 1 are valid, and -1 or 2
  // end here.
  if (!b || index < 0 || index >= b->getNumKids()) return SSGNode::makeValue(nullptr);
  return SSGNode::makeValue(b->getKid(index));
}

void GeomBuilder::dump(const ExtValue& node, int level) {
  ssgEntity* entity = SSGNode::nodeOf(node);
  VirtFILE* out = VirtFILE::getVstderr();
  if (!entity || !out) return;
  // The library prints to a C stream only: collect the text, then pass it on.
  char* text = nullptr;
  size_t length = 0;
  FILE* memory = open_memstream(&text, &length);
  if (!memory) return;
  // A writable array, because print takes its indent as a non-const char pointer.
  char indent[] = "";
  entity->print(memory, indent, level);
  // The text pointer and length are only settled once the stream is flushed or closed, so this
  // must precede Vwrite. The buffer belongs to the caller and is freed separately.
  fclose(memory);
  out->Vwrite(text, 1, length);
  free(text);
}

void GeomBuilder::matrixReset() {
  // Multiples of 5 are the diagonal cells 0, 5, 10 and 15.
  for (int i = 0; i < 16; i++) matrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Moves along the matrix's own axes, rows 0 to 2, so earlier rotation and scaling count: after
// matrixScale(2,1,1) on an identity matrix, matrixMove(3,0,0) adds 6 to matrix[12].
void GeomBuilder::matrixMove(double x, double y, double z) {
  for (int c = 0; c < 3; c++) matrix[12 + c] += x * matrix[c] + y * matrix[4 + c] + z * matrix[8 + c];
}

// Replaces the translation outright, with no regard to the rotation and scale that matrixMove goes
// through.
void GeomBuilder::matrixPosition(double x, double y, double z) {
  matrix[12] = x;
  matrix[13] = y;
  matrix[14] = z;
}

// Stretches the axis rows and leaves the translation row, so a move made earlier keeps its length
// and only later ones are scaled.
void GeomBuilder::matrixScale(double x, double y, double z) {
  const double s[3] = {x, y, z};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) matrix[4 * r + c] *= s[r];
}

// Overwrites the three axis rows, so rotation and scale set before are lost, while the translation
// stays. A scale has to be applied after this call.
void GeomBuilder::matrixOrient(const Orient& o) {
  const Pt3D* axes[3] = {&o.x, &o.y, &o.z};
  for (int r = 0; r < 3; r++) {
    matrix[4 * r] = axes[r]->x;
    matrix[4 * r + 1] = axes[r]->y;
    matrix[4 * r + 2] = axes[r]->z;
  }
}

// Turns within the current axes: each new row is a mix of the old three, weighted by one axis of
// o. With o.x = (0,1,0) the new row 0 is the old row 1. The rows are collected apart first, since
// writing in place would feed changed rows into the next ones.
void GeomBuilder::matrixRotate(const Orient& o) {
  const Pt3D* axes[3] = {&o.x, &o.y, &o.z};
  double rows[9];
  for (int k = 0; k < 3; k++)
    for (int c = 0; c < 3; c++)
      rows[3 * k + c] = axes[k]->x * matrix[c] + axes[k]->y * matrix[4 + c] + axes[k]->z * matrix[8 + c];
  for (int k = 0; k < 3; k++)
    for (int c = 0; c < 3; c++) matrix[4 * k + c] = rows[3 * k + c];
}

void GeomBuilder::setRoot(ssgBranch* root) {
  rootNode = SSGNode::makeValue(root);
  currentNode = rootNode;
}

namespace {

// What a Neuro's geometry hangs on: its Part; else, on a Joint, the Joint's
// first Part when the Neuro's class asks for a part-side look, or the Joint.
ModelElement* neuroAnchor(Neuro& n) {
  // The Part wins even if a Joint is set as well. A Neuro with neither gives null, and
  // buildVisualModel then builds nothing for it.
  if (n.part) return n.part;
  if (!n.joint) return nullptr;
  constexpr int PART_SIDE_HINTS = 0xC0;
  NeuroClass* c = n.getClass();
  // Either of the two bits is enough. A missing class or a Joint without a first Part falls
  // through to the Joint itself.
  if (c && (c->getVisualHints() & PART_SIDE_HINTS) && n.joint->part1) return n.joint->part1;
  return n.joint;
}

}  // namespace

// Runs the style's build functions for the model, then Parts, Joints and Neuros. Neuros must come
// last, because they hang on the nodes that the Parts and Joints have just received.
void GeomBuilder::buildVisualModel(VisualModel& vm) {
  rootNode = vm.rootNode;
  element.visualModel.select(&vm);
  vm.partshadow = vm.jointshadow = 0;
  Model& model = vm.model;
  // The first text that isn't empty counts: the visual model's override, then the Model's own
  // style, then the builder's default.
  const SString& text = vm.styleOverride.len() ? vm.styleOverride
                        : model.vis_style.len() ? model.vis_style
                                                : defaultStyle;
  vm.styleText = StyleText::parse(text);
  // Entries of an earlier build are dropped, or a rebuild would leave old elements in the list
  // beside the new ones.
  vm.elementNodes.clear();
  vm.modelUpdate = nullptr;
  // Without slots of its own, nothing would say which node is whose.
  if (VisualModel::viewSlot() && VisualModel::visualSlot()) {
    const SString& style = vm.styleText.style;
    const SString modelStyle("model");
    launches.callLaunch(launches.variantLaunch(style, modelStyle, "build"));
    vm.modelUpdate = launches.variantLaunch(style, modelStyle, "update");
    // The Model may have grown since the visual model was made.
    vm.partShadows.assign(model.getPartCount(), 0.0f);
    vm.jointShadows.assign(model.getJointCount(), 0.0f);
    for (int i = 0; i < model.getPartCount(); i++) {
      buildElement(vm, model.getPart(i), StyleElement::PART, i);
      // The builder has one shadow value for all elements, and the next buildElement puts it back
      // to 1.0, so it must be read right here. The Joints below do the same.
      vm.partShadows[i] = static_cast<float>(shadow);
    }
    for (int i = 0; i < model.getJointCount(); i++) {
      buildElement(vm, model.getJoint(i), StyleElement::JOINT, i);
      vm.jointShadows[i] = static_cast<float>(shadow);
    }
    // With showNeurons off the loop doesn't run at all, so Neuros get neither a build call nor an
    // entry in elementNodes.
    for (int i = 0; showNeurons && i < model.getNeuroCount(); i++) {
      Neuro* n = model.getNeuro(i);
      ModelElement* anchor = neuroAnchor(*n);
      if (!anchor) continue;
      // Puts the Neuro's build function under the node of its anchor; after the previous element,
      // currentNode could be anywhere in the graph.
      currentNode = SSGNode::makeValue(VisualModel::nodeOf(*anchor));
      buildElement(vm, n, StyleElement::NEURO, i);
    }
  }
  // Set even if the slots were missing and nothing was made, so the visual model still counts as
  // built.
  vm.built = true;
  // One less than the body's present counter, so the two differ and the fresh geometry doesn't
  // pass for already updated.
  vm.lastUpdate = vm.bodyCounter() - 1;
  vm.generationAtBuild = generation;
}

void GeomBuilder::buildElement(VisualModel& vm, ModelElement* e, StyleElement::Kind kind, int index) {
  const SString& style = vm.styleText.style;
  VMLaunchCode* build = launches.variantLaunch(style, e->vis_style, "build");
  // This and the shadow are reset before the script runs, so a build function that sets neither
  // doesn't take over the previous element's node or shadow.
  updatingNode = ExtValue();
  shadow = 1.0;
  element.setCurrent(e, kind, index);
  // Bound by reference because both outcomes below write it. The index is valid only since
  // buildVisualModel has made sure that visualSlot isn't 0.
  void*& slot = e->userdata[VisualModel::visualSlot()];
  if (!launches.runLaunch(build)) {
    // Also wipes what an earlier build left, so a Neuro can't be hung on an outdated node.
    slot = nullptr;
    return;
  }
  ssgEntity* node = SSGNode::nodeOf(updatingNode);
  // The slot keeps a bare pointer, null if the script named no node; the copy of updatingNode
  // stored in elementNodes below is what holds a reference.
  slot = node;
  if (!node) return;
  VMLaunchCode* update = launches.variantLaunch(style, e->vis_style, "update");
  // Only elements with a node are listed. An undefined update function is stored as null, so a
  // style may leave it out and the element still keeps its node.
  vm.elementNodes.push_back({e, kind, index, updatingNode, update->isDefined() ? update : nullptr});
}
