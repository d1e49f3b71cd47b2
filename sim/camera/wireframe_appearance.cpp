// sim/camera/wireframe_appearance.cpp - WireframeAppearance, the shapes and colours of creature elements in wireframe displays.
#include "sim/camera/wireframe_appearance.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "model/geno.h"
#include "model/model.h"

namespace {

// Named wireframe shapes are kept here, each a colour with a model built from a genotype text.
// Script calls and the built-in list both go through set(), so a script can replace a built-in
// shape by using its id. The container holds untyped pointers, so the code here casts on the way
// out and deletes every style that is replaced, removed or cleared.
WireframeAppearance* self(void* object) { return static_cast<WireframeAppearance*>(object); }

// Arguments come last first.
void p_set(void* object, ExtValue* a, ExtValue* result) {
  // For set(id, definition, color) the id is a[2], the definition a[1] and the colour a[0].
  self(object)->set(a[2].getString(), a[1].getString(), a[0].getInt());
  result->setNull();
}

void p_clear(void* object, ExtValue*, ExtValue* result) {
  // This drops the built-in shapes too, and clear does not load them again; that takes a call of
  // setDefaults.
  self(object)->clear();
  result->setNull();
}

// The 2 in the first entry counts set and clear, without the closing null entry.
constexpr ParamEntry wireframeAppearanceTable[] = {
    {"WireframeAppearance", 1, 2, "WireframeAppearance",
     "This object defines appearance of the elements of creatures (applies to the 'wireframe' display mode). Default "
     "shape definitions make food's \"p:\" look like a sphere, and manipulator's \"p:\" look like a robot hand. The "
     "model's Vstyle property is the name of the shape. Developers of experiment definitions can introduce new "
     "Vstyle(s) for their expdef and provide appropriate shape definitions by calling WireframeAppearance.set(...) "
     "in the onExpDefLoad() function.",
     0, nullptr, nullptr, nullptr},
    {"set", 0, 0, "Id", "p(s id,s definition,d color)", 0, p_set, nullptr,
     "Arguments:\n\n- \"id\" - can be\n  \"1p_STYLENAME\": affects a single-Part creature (without Joints)\n  "
     "\"p_STYLENAME\": affects all normal Parts\n  \"j_STYLENAME\": affects Joints\n     (STYLENAME corresponds to "
     "the Model.Vstyle value, and it can be empty).\n\n- \"definition\" is a genotype describing the object "
     "shape\n\n- \"color\" can be 0xRRGGBB or one of the special values: -3 = default creature color, -4 = default "
     "food color, -5 = default manipulator color\n\nExamples:\nWireframeAppearance.set(\"j_predator\",\"X\","
     "0xff0000);//make all predators (i.e. creatures with Vstyle=predator) red\nWireframeAppearance.set(\"1p_food\","
     "\"...some...genotype...\",-4);//change food appearance\nWireframeAppearance.set(\"p_\",\"//0\\np:0,0,0\\np:-0.1,"
     "0,0\\np:0.1,0,0\\np:0,-0.1,0\\np:0,0.1,0\\np:0,0,-0.1\\np:0,0,0.1\\nj:0,1\\nj:0,2\\nj:0,3\\nj:0,4\\nj:0,5\\n"
     "j:0,6\\n\",0);//make Parts' orientation axes visible"},
    {"clear", 0, 0, "Clear", "p()", 0, p_clear, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Fails to compile if the count and the entries disagree.
static_assert(paramFieldCountMatches(wireframeAppearanceTable));

// Three great circles of radius 1.
const char* const sphere =
    "//0\np:-1,0,0\np:1,0,0\np:0,-1,0\np:0,1,0\np:0,0,-1\np:0,0,1\np:-0.7,-0.7,0\np:-0.7,0.7,0\np:0.7,0.7,0\n"
    "p:0.7,-0.7,0\np:-0.7,0,-0.7\np:-0.7,0,0.7\np:0.7,0,0.7\np:0.7,0,-0.7\np:0,-0.7,-0.7\np:0,-0.7,0.7\np:0,0.7,0.7\n"
    "p:0,0.7,-0.7\nj:9,1\nj:1,8\nj:3,7\nj:0,6\nj:6,2\nj:0,7\nj:3,8\nj:2,9\nj:10,4\nj:4,13\nj:11,5\nj:1,12\nj:0,10\n"
    "j:0,11\nj:5,12\nj:1,13\nj:2,14\nj:4,14\nj:2,15\nj:5,15\nj:3,16\nj:5,16\nj:3,17\nj:4,17\n";

// One row of the built-in list. It holds only pointers to constant text, so the list costs no
// parsing until setDefaults turns each row into a model.
struct BuiltInStyle {
  // The part up to the underscore tells what the shape applies to and the rest is the style name:
  // 1p_food is the food style of a single-part creature, while an id that ends in the underscore,
  // such as j_, has an empty style name.
  const char* id;
  // Signed, because it holds either 0xRRGGBB, as for 1p_mark, or one of the negative special
  // values.
  int32_t color;
  // A genotype whose j lines refer to the p lines by position, counted from 0. In the sphere,
  // j:9,1 joins (0.7,-0.7,0) to (1,0,0), one eighth of a circle; 0.7 approximates the cosine of 45
  // degrees, so such points lie 0.99 from the centre. Inserting a p line anywhere but at the end
  // shifts the numbers that later points are known by.
  const char* definition;
};

// The ids are distinct, so the order of rows does not matter; with a repeated id the later row
// would win, as set() replaces. The sphere text is shared by 1p_food and ps1_, yet each gets a
// model of its own. In 1p_mark the first four points give no third number and form the base, and
// the other four lie at height 1.
const BuiltInStyle builtInStyles[] = {
    // A small star of six spokes.
    {"1p_", WireframeAppearance::DEFAULT_CREATURE,
     "//0\np:0,0,0\np:-0.05,0,0\np:0.05,0,0\np:0,-0.05,0\np:0,0.05,0\np:0,0,-0.05\np:0,0,0.05\nj:0,1\nj:0,2\nj:0,3\n"
     "j:0,4\nj:0,5\nj:0,6\n"},
    // A long stem with two fingers.
    {"1p_manipulator", WireframeAppearance::MANIPULATOR_HAND,
     "//0\np:0,0,1.9\np:0,0,0.5\np:-0.25,0,0.25\np:0.25,0,0.25\np:-0.1,0,0\np:0.1,0,0\nj:0,1\nj:1,2\nj:1,3\nj:2,4\n"
     "j:3,5\n"},
    {"1p_food", WireframeAppearance::DEFAULT_FOOD, sphere},
    // A 0.4 x 0.4 box one unit high.
    {"1p_mark", 0xffffff,
     "//0\np:-0.2,-0.2\np:0.2,-0.2\np:0.2,0.2\np:-0.2,0.2\np:-0.2,-0.2,1\np:0.2,-0.2,1\np:0.2,0.2,1\np:-0.2,0.2,1\n"
     "j:0,1\nj:1,2\nj:2,3\nj:3,0\nj:4,5\nj:5,6\nj:6,7\nj:7,4\nj:0,4\nj:1,5\nj:2,6\nj:3,7\n"},
    // A sphere with a small square at one pole.
    {"ps1_foram", WireframeAppearance::DEFAULT_CREATURE,
     "//0\np:-1,-0.3,0\np:-1,0,-0.3\np:-1,0.3,0\np:-1,0,0.3\np:1,0,0\np:0,-1,0\np:0,1,0\np:0,0,-1\np:0,0,1\n"
     "p:-0.7,-0.7,0\np:-0.7,0.7,0\np:0.7,0.7,0\np:0.7,-0.7,0\np:-0.7,0,-0.7\np:-0.7,0,0.7\np:0.7,0,0.7\n"
     "p:0.7,0,-0.7\np:0,-0.7,-0.7\np:0,-0.7,0.7\np:0,0.7,0.7\np:0,0.7,-0.7\nj:0,1\nj:1,2\nj:2,3\nj:3,0\nj:12,4\n"
     "j:4,11\nj:6,10\nj:0,9\nj:9,5\nj:2,10\nj:6,11\nj:5,12\nj:13,7\nj:7,16\nj:14,8\nj:4,15\nj:1,13\nj:3,14\nj:8,15\n"
     "j:4,16\nj:5,17\nj:7,17\nj:5,18\nj:8,18\nj:6,19\nj:8,19\nj:6,20\nj:7,20\n"},
    // A tube of radius 0.2 along x from 0 to 1.
    {"j_", WireframeAppearance::DEFAULT_CREATURE,
     "//0\np:0,-0.2,0\np:0,-0.14,0.14\np:0,0,0.2\np:0,0.14,0.14\np:0,0.2,0\np:0,0.14,-0.14\np:0,0,-0.2\n"
     "p:0,-0.14,-0.14\np:1,-0.2,0\np:1,-0.14,0.14\np:1,0,0.2\np:1,0.14,0.14\np:1,0.2,0\np:1,0.14,-0.14\np:1,0,-0.2\n"
     "p:1,-0.14,-0.14\nj:0,1\nj:1,2\nj:2,3\nj:3,4\nj:4,5\nj:5,6\nj:6,7\nj:7,0\nj:8,9\nj:9,10\nj:10,11\nj:11,12\n"
     "j:12,13\nj:13,14\nj:14,15\nj:15,8\nj:0,8\nj:2,10\nj:4,12\nj:6,14\n"},
    {"ps1_", WireframeAppearance::DEFAULT_CREATURE, sphere},
    // A cube of side 2.
    {"ps2_", WireframeAppearance::DEFAULT_CREATURE,
     "//0\np:-1,-1,-1\np:1,-1,-1\np:-1,1,-1\np:1,1,-1\np:-1,-1,1\np:1,-1,1\np:-1,1,1\np:1,1,1\nj:0,1\nj:1,3\nj:3,2\n"
     "j:2,0\nj:4,5\nj:5,7\nj:7,6\nj:6,4\nj:0,4\nj:1,5\nj:2,6\nj:3,7\n"},
    // A cylinder of radius 1 along x from -1 to 1.
    {"ps3_", WireframeAppearance::DEFAULT_CREATURE,
     "//0\np:-1,-1,0\np:-1,-0.7,0.7\np:-1,0,1\np:-1,0.7,0.7\np:-1,1,0\np:-1,0.7,-0.7\np:-1,0,-1\np:-1,-0.7,-0.7\n"
     "p:1,-1,0\np:1,-0.7,0.7\np:1,0,1\np:1,0.7,0.7\np:1,1,0\np:1,0.7,-0.7\np:1,0,-1\np:1,-0.7,-0.7\nj:0,1\nj:1,2\n"
     "j:2,3\nj:3,4\nj:4,5\nj:5,6\nj:6,7\nj:7,0\nj:8,9\nj:9,10\nj:10,11\nj:11,12\nj:12,13\nj:13,14\nj:14,15\nj:15,8\n"
     "j:0,8\nj:2,10\nj:4,12\nj:6,14\n"},
};

}  // namespace

const ParamEntry* WireframeAppearance::getParamTable() { return wireframeAppearanceTable; }

// No shapes are loaded here; the built-in ones arrive only through setDefaults.
WireframeAppearance::WireframeAppearance() : param(wireframeAppearanceTable, this) {}

// The container knows its values only as untyped pointers, so they are deleted here, where their
// type is known.
WireframeAppearance::~WireframeAppearance() { clear(); }

void WireframeAppearance::set(const SString& id, const SString& definition, int32_t color) {
  // The definition is parsed in full before the table is touched, so the stored style stays in
  // place until the outcome is known.
  Geno geno(definition.c_str(), nullptr, nullptr, nullptr);
  auto model = std::make_unique<Model>(geno, Model::SHAPETYPE_UNKNOWN);
  WireframeStyle* previous;
  // A valid model moves into a new style that the table then holds. An invalid one is freed on
  // return and the entry under that id is removed, so a faulty definition does not leave the old
  // shape in use.
  if (model->isValid())
    previous = static_cast<WireframeStyle*>(styles.put(id, new WireframeStyle{color, std::move(model)}));
  else
    previous = static_cast<WireframeStyle*>(styles.remove(id));
  // Either branch hands back the style that left the table, which nothing else here frees.
  // Deleting null does nothing, so that case needs no test.
  delete previous;
}

const WireframeStyle* WireframeAppearance::get(const SString& id) const {
  // The style still belongs to the table: a later set() with the same id, or clear(), deletes it,
  // so a caller should look it up again and not keep the pointer.
  return static_cast<const WireframeStyle*>(styles.get(id));
}

void WireframeAppearance::clear() {
  // The loop has no step of its own, since each pass takes out the current entry and the
  // enumerator carries on from there.
  for (HashEnumerator e(styles); e.isValid();) delete static_cast<WireframeStyle*>(styles.removeCurrent(e));
}

void WireframeAppearance::setDefaults() {
  // Nothing is cleared first: styles under other ids survive, while a script's version of a
  // built-in id is replaced by the default.
  for (const BuiltInStyle& style : builtInStyles) set(style.id, style.definition, style.color);
}
