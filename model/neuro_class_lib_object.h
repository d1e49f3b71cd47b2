// model/neuro_class_lib_object.h - NeuroClassLibObject, the script objects NeuroClassLibrary and NeuroClass.
//
// NeuroClassLibrary browses a class library and selects one
// class; the static object NeuroClass shows the selected class, or an empty
// class named "Invalid" while none is selected. A class leaving the library
// is deselected first. Values of single classes (NeuroDef.classObject,
// NeuroClassLibrary.getClass) use the same NeuroClass table through the
// class's script handle, so they read null once the class is deleted.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/ext_object.h"
#include "model/neuro_class.h"
#include <cstdint>

class CallbackNode;
class NeuroClassLibrary;

class NeuroClassLibObject {
 public:
  // Works on library (the thread's current one by default), which must outlive it.
  explicit NeuroClassLibObject(NeuroClassLibrary* library = nullptr);
  ~NeuroClassLibObject();
  NeuroClassLibObject(const NeuroClassLibObject&) = delete;
  NeuroClassLibObject& operator=(const NeuroClassLibObject&) = delete;

  // The script objects "NeuroClassLibrary" and "NeuroClass".
  Param& getLibraryParam() { return libraryParam; }
  Param& getClassParam() { return classParam; }

  // Selects the class at index; an index outside the library selects nothing (-1).
  void select(int index);
  int getSelectedIndex() const { return selected; }
  NeuroClassLibrary& getLibrary() const { return *library; }

  // The process-wide description of class NeuroClass (no target).
  static Param& getStaticClassParam();
  // A class as a script value; null for a null class.
  static ExtObject wrapClass(NeuroClass* neuroClass);

  // Comma-separated integers to an icon vector (new[]; null without numbers).
  // A count that does not match the first number is logged, with context
  // appended, and the first number corrected.
  static int32_t* convertVectorData(const SString& text, const char* context);

 private:
  static void beforeRemove(void* self, intptr_t index);
  static const ParamEntry* libraryTable();
  static const ParamEntry* classTable();

  NeuroClassLibrary* library;
  Param libraryParam;
  Param classParam;
  NeuroClass emptyClass;
  int selected = -1;
  CallbackNode* removeListener;  // owned by the library's list
};
