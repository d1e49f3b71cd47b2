// model/neuro_class_lib_object.cpp - NeuroClassLibObject, the script objects NeuroClassLibrary and NeuroClass.
#include "model/neuro_class_lib_object.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"
#include "model/neuro_class_library.h"
#include "script/classes/interface_object.h"
#include <cstdlib>
#include <vector>

namespace {

NeuroClass* cls(void* object) { return static_cast<NeuroClass*>(object); }
NeuroClassLibObject* lib(void* object) { return static_cast<NeuroClassLibObject*>(object); }

// The target of the Interface that NeuroClass.properties returns: the class's
// property table without values, holding the class so the table stays.
class ClassPropertiesView : public DestrBase {
 public:
  // The hold is needed because a class that owns its table frees it in its destructor; without it,
  // retiring the class would leave this view's table pointing at freed rows.
  explicit ClassPropertiesView(NeuroClass* neuroClass) : neuroClass(neuroClass), table(neuroClass->getProperties()) {
    neuroClass->acquire();
  }
  // If the class was retired while the script still used the view, this release may be the one
  // that deletes it.
  ~ClassPropertiesView() override { neuroClass->release(); }

  NeuroClass* neuroClass;
  Param table;
};

void get_properties(void* object, ExtValue* result) {
  auto* view = new ClassPropertiesView(cls(object));
  // The Param handed to the script lives inside the view, so the reference-counted view has to be
  // the object that is kept alive; a Param on the stack would be gone when this getter returns.
  ExtObject target(ExtObject::FlagRefCounted, view, &view->table);
  result->setObject(ParamVMObj::makeObject(target));
}

void get_summary(void* object, ExtValue* result) { result->setString(cls(object)->getSummary()); }

void get_glyph(void* object, ExtValue* result) {
  const int32_t* icon = cls(object)->getIcon();
  SString text;
  if (icon) {
    text = SString::valueOf(icon[0]);
    // Element 0 is the count of numbers after it, so the last valid index equals icon[0]. An icon
    // {2,7,8} gives "2,7,8", which set_glyph can read back. A null icon gives an empty text.
    for (int i = 1; i <= icon[0]; i++) {
      text += ",";
      text += SString::valueOf(icon[i]);
    }
  }
  result->setString(text);
}

int set_glyph(void* object, const ExtValue* value) {
  NeuroClass* c = cls(object);
  SString context = SString("(while setting icon for ") + c->getName() + ")";
  // The converter allocates with new[], so passing true hands the array to the class, which later
  // frees it with delete[]. Text without numbers yields null and thus removes the icon.
  c->setIcon(NeuroClassLibObject::convertVectorData(value->getString(), context.c_str()), true);
  return PSET_CHANGED;
}

void get_count(void* object, ExtValue* result) { result->setInt(lib(object)->getLibrary().getClassCount()); }

}  // namespace

// Rows with a MEMBER_OFFSET address the fields inside the NeuroClass directly, so a field's type
// must stay in step with its row, such as int32_t for "d". The rows with offset 0 go through their
// get and set functions instead.
const ParamEntry* NeuroClassLibObject::classTable() {
  static constexpr ParamEntry table[] = {
      {"NeuroClass", 1, 12, "NeuroClass", "Neuron class", 0, nullptr, nullptr, nullptr},
      {"name", 0, 0, "Class name", "s", MEMBER_OFFSET(NeuroClass, name), nullptr, nullptr, "Used in genotypes"},
      {"longname", 0, 0, "Long, human readable name", "s", MEMBER_OFFSET(NeuroClass, longName), nullptr, nullptr,
       "Used in hints"},
      {"description", 0, 0, "Long description", "s", MEMBER_OFFSET(NeuroClass, description), nullptr, nullptr,
       nullptr},
      {"prefinputs", 0, 0, "Preferred number of inputs", "d", MEMBER_OFFSET(NeuroClass, preferredInputs), nullptr,
       nullptr, "-1 means any number of inputs"},
      {"prefoutput", 0, 0, "Provides output", "d 0 1", MEMBER_OFFSET(NeuroClass, preferredOutput), nullptr, nullptr,
       "1 means the neuron provides a meaningful output value"},
      {"preflocation", 0, 0, "Preferred body location", "d 0 2 ~None~Part~Joint",
       MEMBER_OFFSET(NeuroClass, preferredLocation), nullptr, nullptr, nullptr},
      {"shape_types", 0, 0, "Supported model shape types", "d 0 3 3 ~None~Ball and stick~Solid~Both",
       MEMBER_OFFSET(NeuroClass, supportedShapeTypes), nullptr, nullptr, "Bit mask of (1 << shape type)"},
      {"joint_shapes", 0, 0, "Supported joint shapes", "d 0 15 15", MEMBER_OFFSET(NeuroClass, supportedJointShapes),
       nullptr, nullptr, "Bit mask of (1 << joint shape)"},
      {"visualhints", 0, 0, "Visual hints", "d", MEMBER_OFFSET(NeuroClass, visualHints), nullptr, nullptr, nullptr},
      {"glyph", 0, PARAM_NOTSAVED, "Glyph vector data", "s", 0, get_glyph, set_glyph, nullptr},
      {"properties", 0, PARAM_READONLY | PARAM_NOTSAVED, "Interface object connected with neuron class properties",
       "oInterface", 0, get_properties, nullptr, nullptr},
      {"summary", 0, PARAM_READONLY | PARAM_NOTSAVED, "Summary", "s", 0, get_summary, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // The 12 in the header row must follow the number of field rows; change both together.
  static_assert(paramFieldCountMatches(table));
  return table;
}

namespace {

void get_class(void* object, ExtValue* result) { result->setInt(lib(object)->getSelectedIndex()); }

int set_class(void* object, const ExtValue* value) {
  // An index outside the library is not refused: it deselects, and reading the property back then
  // gives -1.
  lib(object)->select(value->getInt());
  return PSET_CHANGED;
}

void p_findClass(void* object, ExtValue* a, ExtValue* result) {
  // Only active classes are found by name. An unknown name gives -1, which clears the selection
  // rather than keeping the former one.
  lib(object)->select(lib(object)->getLibrary().findClassIndex(a[0].getString(), true));
  result->setNull();
}

void p_getClass(void* object, ExtValue* a, ExtValue* result) {
  // Unlike findClass, this leaves the selection alone and returns the class itself, or null when
  // no active class has the name.
  NeuroClass* found = lib(object)->getLibrary().findClass(a[0].getString(), true);
  if (found)
    result->setObject(NeuroClassLibObject::wrapClass(found));
  else
    result->setNull();
}

}  // namespace

const ParamEntry* NeuroClassLibObject::libraryTable() {
  static constexpr ParamEntry table[] = {
      {"NeuroClassLibrary", 1, 4, "NeuroClassLibrary",
       "Set of Neuron classes. You can access the selected class in the static NeuroClass object.", 0, nullptr,
       nullptr, nullptr},
      {"count", 0, PARAM_READONLY | PARAM_NOTSAVED, "class count", "d", 0, get_count, nullptr, nullptr},
      {"class", 0, PARAM_NOTSAVED, "current class", "d", 0, get_class, set_class, "0 ... count-1"},
      {"findClass", 0, 0, "select class by name", "p(s class name)", 0, p_findClass, nullptr, nullptr},
      {"getClass", 0, 0, "get class object by name", "p oNeuroClass(s class name)", 0, p_getClass, nullptr,
       nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  return table;
}

// A null library is resolved to the thread's current one once, here; a later setThreadLibrary does
// not move this object to another library. The listener is added through this->library because the
// parameter of the same name may be null.
NeuroClassLibObject::NeuroClassLibObject(NeuroClassLibrary* library)
    : library(library ? library : &NeuroClassLibrary::current()),
      libraryParam(libraryTable(), this),
      classParam(classTable(), &emptyClass),
      removeListener(this->library->onBeforeRemove.add(new FunctionCallbackNode(beforeRemove, this))) {}

// The library outlives this object, so a listener left in its list would be called with a pointer
// to a destroyed object.
NeuroClassLibObject::~NeuroClassLibObject() { library->onBeforeRemove.remove(removeListener); }

void NeuroClassLibObject::select(int index) {
  NeuroClass* c = index >= 0 ? library->getClass(index) : nullptr;
  selected = c ? index : -1;
  // The script object is pointed at emptyClass when nothing is selected, so its field offsets and
  // getters have a real NeuroClass to work on.
  classParam.select(c ? c : &emptyClass);
}

// Runs while the class is still in the library, so the script object lets go of it before the new
// owner can delete it. Removing an earlier class shifts the later ones down: with 5 selected,
// removing 2 makes it 4, still the same class, so classParam needs no new target. Removing a later
// one changes nothing.
void NeuroClassLibObject::beforeRemove(void* self, intptr_t index) {
  auto* o = static_cast<NeuroClassLibObject*>(self);
  if (o->selected < 0) return;
  if (index == o->selected)
    o->select(-1);
  else if (index >= 0 && index < o->selected)
    o->selected--;
}

Param& NeuroClassLibObject::getStaticClassParam() {
  static Param param(classTable());
  return param;
}

ExtObject NeuroClassLibObject::wrapClass(NeuroClass* neuroClass) {
  if (!neuroClass) return ExtObject();
  return neuroClass->scriptAnchor.get(neuroClass, getStaticClassParam());
}

// The count is checked against what was parsed because get_glyph trusts element 0 as its loop
// bound. For "5,1,2" three numbers are read, given is 2, the mismatch is logged and the result is
// {2,1,2}. A piece that does not start with a number counts as 0.
int32_t* NeuroClassLibObject::convertVectorData(const SString& text, const char* context) {
  std::vector<int32_t> numbers;
  int position = 0;
  SString piece;
  while (text.getNextToken(position, piece, ',')) numbers.push_back((int32_t)strtol(piece.c_str(), nullptr, 10));
  if (numbers.empty()) return nullptr;
  int32_t given = (int32_t)numbers.size() - 1;
  if (numbers[0] != given) {
    logPrintf("NeuroClassLibObject", "convertVectorData", LOG_ERROR,
              "Incorrect number count in neuron icon definition (should be %d instead of %d) %s", given, numbers[0],
              context ? context : "");
    numbers[0] = given;
  }
  auto* icon = new int32_t[numbers.size()];
  for (size_t i = 0; i < numbers.size(); i++) icon[i] = numbers[i];
  return icon;
}
