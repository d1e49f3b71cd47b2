// tests/desktop/render/texture/c_texture_test.cpp - the texture cache under Mesa: names and options, the loading queue, unloading, purging and drawing.
#include "desktop/render/texture/c_texture.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/render/texture/texture_loader.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/desktop/render/texture_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the texture cache against a real GL context, with image files held in memory. A name gives
// a CTexture that waits in a queue behind the placeholder's GL texture, or loads at once when
// asked; loadPending works through the queue, and the unload and purge calls take textures back by
// age, size or references. Cache, frame counter and switches are static, so TearDown resets them
// between tests. Tests set the age of a texture by writing guiFrameCounter.
class TextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.add("faketex.png", "grey1.png");
    // These names share one image of 2 × 2 pixels at 4 bytes each, and the 16 bytes expected
    // further down come from it.
    for (const char* name : {"a.png", "four.png", "p1.png", "p5a.png", "p5b.png", "old.png", "kept.png", "gone.png"})
      fs.add(name, "four.png");
    fs.add("both.jpg", "both.jpg");
    fs.add("both.png", "both.png");
    fs.add("truncated.png", "truncated.png");
  }
  void TearDown() override {
    CTexture::clearCache();
    CTexture::guiFrameCounter = 100;
    glSwitches() = GLTesterSwitches();
    GLCTarget::instance().bindTexture(GL_TEXTURE_2D, 0);
  }
  TextureFiles fs;
};

TEST_F(TextureCache, OneTexturePerNameOptionsIncluded) {
  // After the name, get takes whether to load now, the priority, and whether to answer from the
  // cache alone.
  CTexture* a = CTexture::get("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(CTexture::get("a"), a);
  EXPECT_EQ(CTexture::get(""), nullptr);
  EXPECT_EQ(CTexture::get("b", false, 0, true), nullptr) << "only if cached";

  struct Case {
    const char* name;
    const char* file;
    bool options;
    GLenum wrapS, wrapT, minFilter, magFilter;
  };
  const GLenum R = GL_REPEAT, C = GL_CLAMP_TO_EDGE, D = CTexture::defaultMinFilter, L = GL_LINEAR, N = GL_NEAREST;
  // Options are a letter and a digit after the last "_opt:", so "a_opt:x0_opt:y0" has the file
  // "a_opt:x0". A tail that does not split into such pairs, like "x0q", "x" or "7x", makes the
  // whole name the file name. A later option replaces an earlier one: "x0x1" ends at repeat. The
  // unknown "q7" and the digit in "m5" leave the defaults.
  const Case cases[] = {
      {"a_opt:x0y0", "a", true, C, C, D, L},
      {"a_opt:x0q", "a_opt:x0q", false, R, R, D, L},
      {"a_opt:M0", "a", true, R, R, D, N},
      {"a_opt:m5", "a", true, R, R, D, L},
      {"a_opt:m0M1", "a", true, R, R, N, L},
      {"a_opt:m1x1y0", "a", true, R, C, L, L},
      {"a_opt:x0x1", "a", true, R, R, D, L},
      {"a_opt:q7", "a", true, R, R, D, L},
      {"a_opt:", "a", true, R, R, D, L},
      {"a_opt:x0_opt:y0", "a_opt:x0", true, R, C, D, L},
      {"a_opt:x", "a_opt:x", false, R, R, D, L},
      {"a_opt:7x", "a_opt:7x", false, R, R, D, L},
  };
  for (const Case& c : cases) {
    CTexture* t = CTexture::get(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    // Options belong to the cache key, so even "a_opt:", which changes nothing, is a different
    // object from "a".
    EXPECT_NE(t, a) << c.name;
    EXPECT_EQ(t->fileName(), c.file) << c.name;
    EXPECT_EQ(t->hasOptions, c.options) << c.name;
    EXPECT_EQ(t->wrapS, c.wrapS) << c.name;
    EXPECT_EQ(t->wrapT, c.wrapT) << c.name;
    EXPECT_EQ(t->minFilter, c.minFilter) << c.name;
    EXPECT_EQ(t->magFilter, c.magFilter) << c.name;
  }
}

TEST_F(TextureCache, PendingTexturesShowThePlaceholderUntilLoaded) {
  CTexture* four = CTexture::get("four");
  CTexture* placeholder = CTexture::placeholder();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->name, "faketex");
  EXPECT_FALSE(placeholder->cacheManaged);
  EXPECT_NE(placeholder->glName, 0u);
  EXPECT_FALSE(four->loaded);
  EXPECT_TRUE(four->queued);
  EXPECT_EQ(four->glName, placeholder->glName);
  // The GL name is borrowed from the placeholder. Counting it as owned would let an unload delete
  // the texture that other pending entries show.
  EXPECT_FALSE(four->ownsGLTexture);
  EXPECT_EQ(CTexture::pendingCount(), 1);
  CTexture::loadPending(1);
  EXPECT_TRUE(four->loaded);
  EXPECT_NE(four->glName, placeholder->glName);
  EXPECT_EQ(four->width, 2);
  EXPECT_TRUE(four->hasAlpha);
  EXPECT_TRUE(glIsTexture(four->glName));
  EXPECT_EQ(CTexture::pendingCount(), 0);

  LogCapture log;
  CTexture* broken = CTexture::get("truncated", true);
  // A failed load also sets loaded, which is what keeps the texture out of the queue.
  EXPECT_TRUE(broken->loaded);
  EXPECT_EQ(broken->getTextureId(), 0u) << "a failed load draws with GL name 0";
  EXPECT_FALSE(broken->queued) << "and is not retried";
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("", "", LOG_WARN, "Error while loading texture: truncated"));
  EXPECT_EQ(CTexture::get("both", true)->bytesPerPixel, 3) << "the JPEG of a name with both files";
}

// Sees the limits of every request while a test points it at a record.
struct AskedLimits {
  int maxSide = 0;
  uint64_t maxBytes = 0;
  bool pads = false;
};
AskedLimits* asked = nullptr;
void recordLimits(const char*, TextureImage& image) {
  // The registration lasts for the process, so this also runs in tests that set no record and must
  // then do nothing. The image is left unfilled.
  if (asked) *asked = {image.maxSide, image.maxBytes, image.padsToPowerOfTwo};
}

TEST_F(TextureCache, ReadersAreAskedWithinTheGLsSideAndTheBudgetLeft) {
  // The comma expression registers once and gives the static its value, so a repeated test does
  // not add the reader again.
  static const bool registered = (TextureLoader::Register("lim", recordLimits, 1), true);
  ASSERT_TRUE(registered);
  fs.add("claims16k.png", "claims16k.png");
  CTexture::get("four", true);
  // Taken before the next request, because the expected budget is what remains at that moment.
  const uint64_t used = CTexture::cacheBytes();
  ASSERT_GT(used, 0u);
  AskedLimits limits;
  asked = &limits;
  CTexture::get("p1", true);
  // The record is a local variable, so the pointer must not outlast the request.
  asked = nullptr;
  EXPECT_EQ(limits.maxSide, std::min(maxTextureSize(), TextureImage::MAX_SIDE));
  EXPECT_EQ(limits.maxBytes, TextureImage::MAX_BYTES - used);
  EXPECT_FALSE(limits.pads) << "this GL takes any side";
  glSwitches().padToPowerOfTwo = true;
  asked = &limits;
  // There is no file of this name, but the reader is asked all the same, and a name not yet cached
  // is needed to reach it.
  CTexture::get("p2", true);
  asked = nullptr;
  EXPECT_TRUE(limits.pads) << "the budget counts the pixels as padded";

  LogCapture log;
  CTexture* huge = CTexture::get("claims16k", true);
  EXPECT_EQ(huge->glName, 0u);
  EXPECT_TRUE(log.has("TextureLoader", "loadPNGTexture", LOG_ERROR, "(16384x16384 pixels) needs")) << log.text();
  EXPECT_TRUE(log.has("", "", LOG_WARN, "Error while loading texture: claims16k"));
}

TEST_F(TextureCache, TheQueueLoadsTheHighestPriorityFirst) {
  CTexture* p1 = CTexture::get("p1", false, 1);
  CTexture* p5a = CTexture::get("p5a", false, 5);
  CTexture* p5b = CTexture::get("p5b", false, 5);
  CTexture::loadPending(0);
  EXPECT_FALSE(p5a->loaded || p5b->loaded || p1->loaded) << "a count of 0 loads nothing";
  std::vector<CTexture*> order;
  // Loading one texture per pass makes the newly loaded one the queue's choice. p1 was asked for
  // first but has the lowest priority, and p5a and p5b, being equal, keep the order of their
  // requests.
  for (int i = 0; i < 3; i++) {
    CTexture::loadPending(1);
    for (CTexture* t : {p1, p5a, p5b})
      if (t->loaded && std::find(order.begin(), order.end(), t) == order.end()) order.push_back(t);
  }
  EXPECT_EQ(order, (std::vector<CTexture*>{p5a, p5b, p1}));

  CTexture::clearCache();
  // Clearing the cache dropped its references, so the old pointers must not be used and the
  // textures are asked for anew.
  p1 = CTexture::get("p1", false, 1);
  p5a = CTexture::get("p5a", false, 5);
  p5b = CTexture::get("p5b", false, 5);
  // Asking for a cached name with a higher priority moves the waiting texture ahead, here from 1
  // past the two at 5.
  EXPECT_EQ(CTexture::get("p1", false, 9), p1);
  EXPECT_EQ(p1->priority, 9);
  CTexture::loadPending(1);
  EXPECT_TRUE(p1->loaded) << "raised to 9, loaded first";
  EXPECT_FALSE(p5a->loaded);
  CTexture::loadPending(-1);
  EXPECT_TRUE(p5a->loaded && p5b->loaded) << "a negative count loads all";
  EXPECT_EQ(CTexture::pendingCount(), 0);
}

// Counts its destructions, to see one release per reference.
struct Counted : CTexture {
  // Built directly instead of through get, so the cache holds no reference to it.
  explicit Counted(int* gone) : CTexture("p1", false, 0, 0), gone(gone) {}
  ~Counted() override { (*gone)++; }
  int* gone;
};

TEST_F(TextureCache, ATextureOnlyTheQueueHoldsIsDroppedOnce) {
  int gone = 0;
  auto* orphan = new Counted(&gone);
  // Asking for the GL name of an unloaded texture queues it, and the queue takes a reference of
  // its own.
  orphan->getTextureId();
  EXPECT_TRUE(orphan->queued);
  orphan->decref();  // its last holder lets go: only the queue's reference is left
  EXPECT_EQ(gone, 0);
  // Has to happen inside the test, since the destructor writes to the local counter. A second
  // release of the same reference would spoil the count of 1.
  CTexture::loadPending(-1);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(CTexture::get("p1", false, 0, true), nullptr) << "it never entered the cache";
}

TEST_F(TextureCache, StaleTexturesAreUnloadedAfterTwoHundredFrames) {
  ASSERT_NE(CTexture::placeholder(), nullptr);
  CTexture* old = CTexture::get("old", true);
  CTexture::guiFrameCounter = 100;
  old->getTextureId();
  // Last used in frame 100, the texture is 200 frames old here and stays. At 301 its age is 201
  // and it goes.
  CTexture::guiFrameCounter = 300;
  EXPECT_EQ(CTexture::unloadStale(999999999), 0u);
  EXPECT_TRUE(old->loaded);
  // The placeholder is loaded too, but its bytes are not part of this sum.
  EXPECT_EQ(CTexture::cacheBytes(), 16u) << "2 × 2 × 4 bytes resident";
  // Remembered now, because unloading replaces glName with the placeholder's.
  GLuint own = old->glName;
  CTexture::guiFrameCounter = 301;
  EXPECT_EQ(CTexture::unloadStale(999999999), 16u);
  EXPECT_FALSE(old->loaded);
  EXPECT_FALSE(glIsTexture(own));
  EXPECT_EQ(old->glName, CTexture::placeholder()->glName);
  EXPECT_FALSE(old->queued) << "queued again only when drawn";
  old->getTextureId();
  EXPECT_TRUE(old->queued);
  CTexture::loadPending(-1);
  EXPECT_TRUE(old->loaded);
  EXPECT_TRUE(glIsTexture(CTexture::placeholder()->glName)) << "the placeholder's texture was never deleted";

  CTexture::guiFrameCounter = 1000;
  // Unlike the unloading by age, this queues the texture again at once, one reduction level lower:
  // the width of 2 comes back as 1.
  EXPECT_EQ(CTexture::unloadLargest(1), 16u);
  EXPECT_EQ(old->reductionLevel, 1);
  EXPECT_TRUE(old->queued);
  CTexture::loadPending(-1);
  EXPECT_EQ(old->width, 1) << "back at half size";
}

TEST_F(TextureCache, PurgingKeepsWhatAControlHolds) {
  ASSERT_NE(CTexture::placeholder(), nullptr);
  CTexture* kept = CTexture::get("kept", true);
  // The second reference is what the purge respects; a texture held by nothing but the cache is
  // released.
  kept->incref();  // a control holds it
  CTexture::get("gone", true);
  // Loads "four" along with it as the parent. The sub-image holds a reference to that parent, so
  // the purge can free "four" only once the sub-image is gone.
  CTexture* sub = CTexture::get("cut(bbaa)four", true);
  ASSERT_NE(sub->parent, nullptr);
  int before = 0;
  struct Count : tasks::CallbackBaseNoArg {
    explicit Count(int* n) : n(n) {}
    void call() override { (*n)++; }
    int* n;
  };
  auto* listener = new Count(&before);
  CTexture::beforeUnloadListeners().add(listener);
  // The list keeps its own reference, so the creator's is given up here and clearing the list
  // frees the listener.
  listener->decref();
  uint64_t freed = CTexture::purgeUnused();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(freed, 16u * 3) << "gone, the sub-image (its root's bytes) and then its parent";
  EXPECT_EQ(CTexture::get("gone", false, 0, true), nullptr);
  EXPECT_EQ(CTexture::get("four", false, 0, true), nullptr);
  EXPECT_EQ(CTexture::get("kept", false, 0, true), kept);
  EXPECT_NE(CTexture::get("faketex", false, 0, true), nullptr) << "the placeholder holds its own reference";
  // The listener points at a local counter and must leave the static list before the test ends.
  CTexture::beforeUnloadListeners().clear();
  kept->decref();
}

TEST_F(TextureCache, SubImagesShareTheirParentsTexture) {
  CTexture* sub = CTexture::get("cut(dcba)four", true);
  CTexture* four = CTexture::get("four", false, 0, true);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(sub->parent, four);
  EXPECT_EQ(four->firstChild, sub);
  EXPECT_TRUE(sub->loaded);
  EXPECT_FLOAT_EQ(sub->texRect[0], 0.25f);
  EXPECT_FLOAT_EQ(sub->texRect[3], 1.0f / 3);
  EXPECT_EQ(sub->width, 1);
  // A sub-image reports the size of the whole texture it shares, not of its own part.
  EXPECT_EQ(sub->bytes(), 16u);
  CTexture::guiFrameCounter = 150;
  EXPECT_EQ(sub->getTextureId(), four->glName);
  // Without this, a parent drawn through its sub-images alone would grow stale and be unloaded
  // under them.
  EXPECT_EQ(four->lastUsedFrame, 150) << "drawing a sub-image uses its parent";

  CTexture* second = CTexture::get("cut(bbba)four", true);
  LogCapture log;
  // 45 frames after the use at 150, which prints as three stars.
  CTexture::guiFrameCounter = 195;
  CTexture::printCache();
  std::string text = log.text();
  EXPECT_EQ(log.entries().at(0).text, "texcache:");
  EXPECT_NE(text.find("cut(dcba)four REAL ***   p0 r1 <-four"), std::string::npos) << text;
  // The three references are the cache's and one from each sub-image. Children are listed newest
  // first.
  EXPECT_NE(text.find("four REAL ***   p0 r3 ->cut(bbba)four,cut(dcba)four"), std::string::npos) << text;
  (void)second;
  char padded[64];
  std::snprintf(padded, sizeof padded, "%30s REAL", "four");
  EXPECT_NE(text.find(padded), std::string::npos);
}

TEST_F(TextureCache, TheStarsShowTheAge) {
  CTexture* t = CTexture::get("four", true);
  struct Case {
    int age;
    const char* stars;
  };
  // A star is lost for every 20 frames: 45 / 20 is 2, leaving three, and 99 / 20 is 4, leaving
  // one. From 100 on none are left, and blanks keep the width at five.
  const Case cases[] = {{0, "*****"}, {19, "*****"}, {45, "***  "}, {99, "*    "}, {100, "     "}, {5000, "     "}};
  for (const Case& c : cases) {
    CTexture::guiFrameCounter = 1000;
    t->lastUsedFrame = 1000 - c.age;
    LogCapture log;
    CTexture::printCache();
    std::string expected = std::string(" REAL ") + c.stars + " p0";
    EXPECT_NE(log.text().find(expected), std::string::npos) << c.age << ": " << log.text();
  }
}

TEST_F(TextureCache, AnImageSetByTheProgramGetsItsOwnTexture) {
  TextureImage image;
  image.width = image.height = 1;
  image.bytesPerPixel = 3;
  image.format = GL_RGB;
  // Taken from malloc because the upload takes the buffer over and frees it.
  image.pixels = static_cast<uint8_t*>(std::malloc(3));
  image.pixels[0] = 9;
  CTexture* made = CTexture::setFromImage("made", image);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(image.pixels, nullptr) << "upload frees the pixels";
  EXPECT_TRUE(made->loaded);
  EXPECT_FALSE(made->queued);
  EXPECT_NE(made->glName, CTexture::placeholder()->glName);
  EXPECT_TRUE(made->ownsGLTexture);
  EXPECT_EQ(made->bytesPerPixel, 3);
  EXPECT_FALSE(made->mipmapped);

  // A wrapper around an existing GL name counts as loaded, but it cannot be loaded itself and is
  // not resident.
  CTexture wrapped(made->glName, false);
  EXPECT_TRUE(wrapped.loaded);
  EXPECT_FALSE(wrapped.loadable);
  EXPECT_FALSE(wrapped.isResident());
}

TEST_F(TextureCache, UploadFollowsTheSwitches) {
  fs.add("odd.png", "palette.png");
  fs.files["data/textures/wide.png"] = testImage("grey1.png");
  // The switches are consulted when a texture is made and loaded, so they are set before the
  // requests they should affect.
  glSwitches().padToPowerOfTwo = true;
  fs.files["data/textures/three.png"] = testImage("four.png");
  CTexture* padded = CTexture::get("odd", true);
  EXPECT_EQ(padded->width, 2) << "2 × 2 is a power of two already";

  glSwitches().AVOID_NONSQUARE_MIPMAPS = true;
  LogCapture log;
  CTexture* wide = CTexture::get("wide", true);
  EXPECT_FALSE(wide->mipmapped);
  EXPECT_TRUE(log.has("CTexture", "CTexture", LOG_INFO, "mipmap blocked by AVOID_NONSQUARE_MIPMAPS"));
  CTexture* square = CTexture::get("four", true);
  EXPECT_TRUE(square->mipmapped);
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, wide->glName);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  // A mipmap filter on a texture without mipmaps would leave it incomplete in GL, and it could not
  // be sampled.
  EXPECT_EQ(filter, GL_LINEAR) << "no mipmaps: no mipmap filter";
  glSwitches().noMipmaps = true;
  // This has the same square image as "four", which got mipmaps a moment ago, so the switch alone
  // makes the difference.
  EXPECT_FALSE(CTexture::get("kept", true)->mipmapped);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureCache, NonPowerOfTwoImagesArePaddedWhenAsked) {
  TextureImage image;
  image.width = 3;
  image.height = 1;
  image.bytesPerPixel = 1;
  image.format = GL_LUMINANCE;
  image.pixels = static_cast<uint8_t*>(std::malloc(3));
  image.pixels[0] = image.pixels[1] = image.pixels[2] = 7;
  glSwitches().padToPowerOfTwo = true;
  CTexture* t = CTexture::setFromImage("padded", image);
  // 3 is rounded up to 4, while 1 is a power of two already. The image then ends at 3 / 4 of the
  // width, and the texture rectangle stops there so that drawing leaves the padding out.
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 1);
  EXPECT_FLOAT_EQ(t->texRect[2], 0.75f);
  EXPECT_FLOAT_EQ(t->texRect[3], 1);
  // Filled with ones, so that a zero read back must come from the texture.
  uint8_t read[4] = {1, 1, 1, 1};
  glBindTexture(GL_TEXTURE_2D, t->glName);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, read);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(read[2], 7);
  EXPECT_EQ(read[3], 0) << "the padding is zeroed";
}

TEST_F(TextureCache, APNGOfFourPixelsDrawsItsFourColours) {
  GLCTarget& gl = GLCTarget::instance();
  // Nearest filtering both ways keeps the four pixels sharp when they are stretched over the
  // window; linear filtering would blend them at the spots read.
  CTexture* four = CTexture::get("four_opt:M0m0", true);
  ASSERT_TRUE(four->loaded);
  glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.ortho(0, 64, 0, 64, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  // White leaves the texture's colours unchanged. The colour array is switched off below so that
  // this constant applies.
  gl.color4f(1, 1, 1, 1);
  const GLfloat quad[8] = {0, 0, 64, 0, 0, 64, 64, 64};
  const GLfloat uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  gl.bindTexture(GL_TEXTURE_2D, four->getTextureId());
  gl.enable(GL_TEXTURE_2D);
  gl.vertexPointer(2, GL_FLOAT, 0, quad);
  gl.texCoordPointer(2, GL_FLOAT, 0, uv);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // The first row of the file is at texture coordinate 0, the bottom here.
  struct Spot {
    int x, y, r, g, b;
  };
  // The spots are the centres of the four quarters of a 64 pixel window, each quarter showing one
  // pixel of the image.
  const Spot spots[] = {{16, 16, 255, 0, 0}, {48, 16, 0, 255, 0}, {16, 48, 0, 0, 255}, {48, 48, 255, 255, 255}};
  for (const Spot& s : spots) {
    glwindow::Pixel p = glwindow::readPixel(s.x, s.y);
    EXPECT_EQ(p.r, s.r) << s.x << "," << s.y;
    EXPECT_EQ(p.g, s.g) << s.x << "," << s.y;
    EXPECT_EQ(p.b, s.b) << s.x << "," << s.y;
  }
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.useProgram(nullptr);
  gl.releaseFixedPrograms();
  // GL keeps a deleted program alive while it is current, so none is left in use.
  glUseProgram(0);
}

TEST_F(TextureCache, WrapAndFiltersReachALoadedTexture) {
  CTexture* t = CTexture::get("four", true);
  // The upload is already done, so the setters have to pass the values to GL themselves, which the
  // queries below confirm.
  t->setWrap(GL_CLAMP_TO_EDGE);
  EXPECT_EQ(t->wrapT, GLenum(GL_CLAMP_TO_EDGE)) << "T follows S when not given";
  t->setMagFilter(GL_NEAREST);
  t->setMinFilter(GL_NEAREST);
  GLint wrap = 0, mag = 0, min = 0;
  glBindTexture(GL_TEXTURE_2D, t->glName);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(mag, GL_NEAREST);
  EXPECT_EQ(min, GL_NEAREST);

  CTexture* pending = CTexture::get("a");
  // While pending, the GL name is the placeholder's, so the values have to wait in the object and
  // be applied to its own texture at the load.
  pending->setWrap(GL_CLAMP_TO_EDGE, GL_REPEAT);
  CTexture::loadPending(-1);
  EXPECT_EQ(pending->wrapS, GLenum(GL_CLAMP_TO_EDGE)) << "settings made while pending survive the load";
  EXPECT_TRUE(pending->exists());
  EXPECT_TRUE(CTexture::get("both")->exists());
  EXPECT_FALSE(CTexture::get("nothere")->exists());
}

}  // namespace

namespace {

TEST_F(TextureCache, ASubImageOfAPendingParentFailsAndOneOfAFailedParentDrawsNothing) {
  CTexture* pending = CTexture::get("four");
  ASSERT_FALSE(pending->loaded);
  LogCapture log;
  // Even a request to load now does not load a parent that is already waiting in the queue. The
  // sub-image fails for good, with no parent and GL name 0.
  CTexture* early = CTexture::get("cut(bbaa)four", true);
  EXPECT_EQ(early->parent, nullptr);
  EXPECT_EQ(early->glName, 0u);
  EXPECT_TRUE(log.has("", "", LOG_WARN, "Error while loading texture: cut(bbaa)four"));

  // Here the parent is not cached yet, so it is loaded along with the sub-image. That fails, and
  // its GL name 0 is passed on.
  CTexture* ofMissing = CTexture::get("cut(bbaa)nothere", true);
  ASSERT_NE(ofMissing->parent, nullptr) << "a failed parent still counts as loaded";
  EXPECT_EQ(ofMissing->getTextureId(), 0u);
}

TEST_F(TextureCache, ShutdownReleasesTexturesListenersAndForgottenEntries) {
  CTexture* kept = CTexture::get("kept", true);
  GLuint keptName = kept->glName;
  // Empties the map but keeps the references, so the same name makes a second object below while
  // the first one stays valid.
  CTexture::forgetAll();
  EXPECT_EQ(CTexture::get("kept", false, 0, true), nullptr) << "forgotten by the map";
  EXPECT_EQ(kept->getRefCount(), 1) << "but not released";
  CTexture* again = CTexture::get("kept", true);
  EXPECT_NE(again, kept);

  int released = 0;
  struct Count : tasks::CallbackBaseNoArg {
    explicit Count(int* n) : n(n) {}
    void call() override { (*n)++; }
    int* n;
  };
  auto* listener = new Count(&released);
  CTexture::glReleaseListeners().add(listener);
  listener->decref();
  CTexture::notifyGLRelease();
  EXPECT_EQ(released, 1);
  CTexture::glReleaseListeners().clear();

  // Remembered because releaseAllGL sets glName to 0 while the texture still counts as loaded.
  GLuint againName = again->glName;
  CTexture::releaseAllGL();
  EXPECT_EQ(again->glName, 0u);
  EXPECT_TRUE(again->loaded);
  EXPECT_FALSE(glIsTexture(againName));
  EXPECT_TRUE(glIsTexture(keptName)) << "the forgotten texture is not the cache's to release";
  CTexture::clearCache();
  EXPECT_FALSE(glIsTexture(keptName)) << "clearCache lets the forgotten entries go too";
  EXPECT_EQ(CTexture::pendingCount(), 0);
}

TEST_F(TextureCache, AnisotropyGoesToMipmappedTextures) {
  float most = CTexture::maxAnisotropy();
  EXPECT_GE(most, 1.0f);
  CTexture* mip = CTexture::get("four", true);
  CTexture* flat = CTexture::get("a_opt:m1", true);
  ASSERT_TRUE(mip->mipmapped);
  ASSERT_FALSE(flat->mipmapped);
  // The argument is a fraction of the largest value the driver offers, and it reaches textures
  // that are loaded already.
  CTexture::setAnisotropy(1);
  EXPECT_EQ(CTexture::anisotropyFraction, 1.0f);
  // At a maximum of 1 the extension may be missing, and asking for its parameter would then raise
  // a GL error that the last check finds.
  if (most > 1) {
    GLfloat set = 0;
    glBindTexture(GL_TEXTURE_2D, mip->glName);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
    EXPECT_FLOAT_EQ(set, most);
    glBindTexture(GL_TEXTURE_2D, flat->glName);
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
    EXPECT_FLOAT_EQ(set, 1) << "textures without mipmaps keep the default";
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // The fraction is static and TearDown does not touch it, so it is put back here.
  CTexture::setAnisotropy(0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureCache, AskingWithAHigherPriorityQueuesAnUnloadedTextureAgain) {
  ASSERT_NE(CTexture::placeholder(), nullptr);
  CTexture* old = CTexture::get("old", true);
  // Unloading alone does not queue the texture. The request below does, because its priority 3 is
  // above the 0 it had.
  old->unload();
  EXPECT_FALSE(old->queued);
  EXPECT_EQ(CTexture::get("old", false, 3), old);
  EXPECT_TRUE(old->queued);
  EXPECT_EQ(old->priority, 3);
  EXPECT_EQ(CTexture::get("old", false, 1), old);
  EXPECT_EQ(old->priority, 3) << "a lower priority changes nothing";
  CTexture::loadPending(1);
  EXPECT_TRUE(old->loaded);
}

}  // namespace
