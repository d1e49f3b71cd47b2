// foundation/param/property_loader.h - PropertyLoader, the reader of "property:"/"state:" definitions in multi-object files.
//
// Each object named by a target ("property", "state", ...) is read as a
// definition (id, name, type, flags, help, group) and added as a property of
// that target's MutableParam; every other object goes to the ordinary reader.
// A definition with an invalid type or an id the target already has is
// refused with an error naming the file; reading goes on.
#pragma once

#include "foundation/param/multi_param_loader.h"

class MutableParam;

class PropertyLoader : public MultiParamLoader {
 public:
  // objectName must not also be registered with addObject; it is not copied.
  void addTarget(const char* objectName, MutableParam& target);

  int go() override;

 private:
  struct Target {
    const char* objectName;  // not owned
    MutableParam* param;     // not owned
  };

  MutableParam* findTarget(const SString& objectName);
  void define(MutableParam& target);

  SListTempl<Target> targets;
};
