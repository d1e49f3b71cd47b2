// tests/foundation/containers/cached_factory_test.cpp - CachedFactory: one object per name, failures kept or retried, everything released.
#include "foundation/containers/cached_factory.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

int liveNumbers = 0;

// Makes an int per name, except for names starting with "x"; counts calls.
class Numbers : public CachedFactory<int> {
 public:
  explicit Numbers(bool cacheFailures) : CachedFactory(cacheFailures) {}
  ~Numbers() override { clear(); }

  std::map<std::string, int> created;
  int released = 0;

 protected:
  int* create(const SString& name) override {
    created[name.c_str()]++;
    if (name.startsWith("x")) return nullptr;
    liveNumbers++;
    return new int(name.len());
  }
  void release(int* object) override {
    released++;
    liveNumbers--;
    delete object;
  }
};

TEST(CachedFactory, OneObjectPerName) {
  Numbers cache(true);
  int* a = cache.get(SString("abc"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(*a, 3);
  EXPECT_EQ(cache.get(SString("abc")), a);
  EXPECT_NE(cache.get(SString("abcd")), a);
  EXPECT_EQ(cache.created["abc"], 1);
  EXPECT_EQ(cache.size(), 2);
}

TEST(CachedFactory, FailuresAreKeptOnlyWhenAsked) {
  const struct { bool cacheFailures; int attempts; int size; } cases[] = {
      {true, 1, 1},
      {false, 3, 0},
  };
  for (const auto& c : cases) {
    Numbers cache(c.cacheFailures);
    for (int i = 0; i < 3; i++) EXPECT_EQ(cache.get(SString("xmissing")), nullptr);
    EXPECT_EQ(cache.created["xmissing"], c.attempts) << c.cacheFailures;
    EXPECT_EQ(cache.size(), c.size) << c.cacheFailures;
  }
}

TEST(CachedFactory, EmptyingReleasesEveryObjectAndRetriesFailures) {
  Numbers cache(true);
  for (int i = 0; i < 40; i++) cache.get(SString::valueOf(i));  // past the first growth
  cache.get(SString("xmissing"));
  cache.clear();
  EXPECT_EQ(cache.released, 40) << "a stored failure is not released";
  EXPECT_EQ(liveNumbers, 0);
  EXPECT_EQ(cache.size(), 0);
  cache.get(SString("xmissing"));
  EXPECT_EQ(cache.created["xmissing"], 2) << "tried again after emptying";
  cache.get(SString("7"));
  EXPECT_EQ(cache.created["7"], 2);
}

TEST(CachedFactory, DestroyingReleasesEveryObject) {
  {
    Numbers cache(false);
    cache.get(SString("a"));
    cache.get(SString("bb"));
    EXPECT_EQ(liveNumbers, 2);
  }
  EXPECT_EQ(liveNumbers, 0);
}

}  // namespace
