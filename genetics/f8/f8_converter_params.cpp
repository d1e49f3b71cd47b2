// genetics/f8/f8_converter_params.cpp - f8_ConverterParams, the settings that every f8 -> f1 converter shares.
#include "genetics/f8/f8_converter_params.h"

#include "foundation/param/member_offset.h"
#include <mutex>

namespace {

// Keeps one settings object alive while the user count is above zero: addUser() creates it on the
// step from 0 to 1, removeUser() deletes it on the step back to 0. Both calls must therefore be
// paired. A limit changed through param is lost with the last user, and the next object starts
// from the table's default.
constexpr ParamEntry f8ConverterTable[] = {
    {"Genetics: f8: Converter", 1, 1, "Genetics: f8: Converter", nullptr, 0, nullptr, nullptr, nullptr},
    {"f8conv_maxlen", 0, 0, "Maximal genotype length", "d 10 10000 500", MEMBER_OFFSET(f8_ConverterParams, maxLength),
     nullptr, nullptr,
     "Maximal length of the resulting f1 genotype, in characters. If the f8 L-system produces longer f1 genotype, "
     "it will be considered incorrect."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f8ConverterTable));

// Must equal the default in the table above.
constexpr int kDefaultMaxLength = 500;

std::mutex& usersMutex() {
  static std::mutex mutex;
  return mutex;
}
int users = 0;
f8_ConverterParams* sharedParams = nullptr;

}  // namespace

f8_ConverterParams::f8_ConverterParams() : param(f8ConverterTable, this) { param.setDefaults(); }

f8_ConverterParams* f8_ConverterParams::shared() {
  std::lock_guard<std::mutex> lock(usersMutex());
  return sharedParams;
}

int f8_ConverterParams::currentMaxLength() {
  std::lock_guard<std::mutex> lock(usersMutex());
  // maxLength is read under the lock, so removeUser() can't delete the object between the test and
  // the read.
  return sharedParams ? sharedParams->maxLength : kDefaultMaxLength;
}

void f8_ConverterParams::addUser() {
  std::lock_guard<std::mutex> lock(usersMutex());
  if (users++ == 0) sharedParams = new f8_ConverterParams;
}

void f8_ConverterParams::removeUser() {
  std::lock_guard<std::mutex> lock(usersMutex());
  if (--users == 0) {
    delete sharedParams;
    sharedParams = nullptr;
  }
}
