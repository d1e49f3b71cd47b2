// tests/genetics/genetics_test_support.h - the calling thread's genotype machinery as a simulator installs it.
#pragma once

#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include "tests/model/geno_thread_scope.h"
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>

// For its whole life the thread converts with the standard converter set and
// validates with the model validator; the previous ones come back afterwards.
class StandardGenetics {
 public:
  StandardGenetics() {
    registerStandardConverters(manager);
    validators.push(&ModelGenoValidator::global());
  }
  StandardGenetics(const StandardGenetics&) = delete;
  StandardGenetics& operator=(const StandardGenetics&) = delete;

  GenConvManager manager;
  GenoValidatorList validators;

 private:
  GenoThreadScope scope{&validators, &manager};
};

// Runs body on a new thread with a 256 KiB stack and waits for it: a reader
// that nests native calls per element of its input overflows it.
inline void runOnSmallStack(const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}
