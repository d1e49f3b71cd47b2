// genetics/f8/f8_converter_params.cpp - F8ConverterParams, the settings that every f8 -> f1 converter shares.
#include "genetics/f8/f8_converter_params.h"

#include "foundation/param/member_offset.h"
#include <mutex>

namespace {

constexpr ParamEntry f8ConverterTable[] = {
    {"Genetics: f8: Converter", 1, 1, "Genetics: f8: Converter", nullptr, 0, nullptr, nullptr, nullptr},
    {"f8conv_maxlen", 0, 0, "Maximal genotype length", "d 10 10000 500", MEMBER_OFFSET(F8ConverterParams, maxLength),
     nullptr, nullptr,
     "Maximal length of the resulting f1 genotype, in characters. If the f8 L-system produces longer f1 genotype, "
     "it will be considered incorrect."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f8ConverterTable));

constexpr int kDefaultMaxLength = 500;

std::mutex& usersMutex() {
  static std::mutex mutex;
  return mutex;
}
int users = 0;
F8ConverterParams* sharedParams = nullptr;

}  // namespace

F8ConverterParams::F8ConverterParams() : param(f8ConverterTable, this) { param.setDefaults(); }

F8ConverterParams* F8ConverterParams::shared() {
  std::lock_guard<std::mutex> lock(usersMutex());
  return sharedParams;
}

int F8ConverterParams::currentMaxLength() {
  std::lock_guard<std::mutex> lock(usersMutex());
  return sharedParams ? sharedParams->maxLength : kDefaultMaxLength;
}

void F8ConverterParams::addUser() {
  std::lock_guard<std::mutex> lock(usersMutex());
  if (users++ == 0) sharedParams = new F8ConverterParams;
}

void F8ConverterParams::removeUser() {
  std::lock_guard<std::mutex> lock(usersMutex());
  if (--users == 0) {
    delete sharedParams;
    sharedParams = nullptr;
  }
}
