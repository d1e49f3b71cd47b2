// tests/viewer/app/genotype_viewer_picture_test.cpp - the genotype viewer's picture with the shipped standard style: solid parts, and the phase slider's band along the bottom edge.
#include "viewer/app/genotype_viewer.h"

#include "model/geno.h"
#include "tests/sim/simulator_files.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/app/preconfigured_genetics.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using viewertest::SIZE;

// The viewer over the shipped styles, one frame drawn into the test window.
class GenotypeViewerPicture : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    std::filesystem::copy(std::filesystem::path(ZYLO_DATA_DIR) / "3dobj", std::filesystem::path(tmp / "resources") / "3dobj",
                          std::filesystem::copy_options::recursive);
    SSGLoaderExt::initSceneGraph();
    genetics = std::make_unique<PreconfiguredGenetics>();
    viewer = std::make_unique<GenotypeViewer>(SString("standard"));
    // The window's size before the genotype is shown, as the program's window has it.
    viewer->getView().resize(SIZE, SIZE);
    viewer->resized(SIZE, SIZE);
  }
  void TearDown() override {
    viewer.reset();
    genetics.reset();
  }
  void draw() { viewer->getView().draw(); }
  // y counted from the top.
  static viewertest::Pixel at(int x, int y) { return viewertest::readPixel(x, SIZE - 1 - y); }

  std::unique_ptr<PreconfiguredGenetics> genetics;
  std::unique_ptr<GenotypeViewer> viewer;
};

// Above the slider and right of the Body window only the body, its ground and the background show: every face of a
// part is the part's orange, lit or in shade, and none is washed out to white; with textures off as well, when the
// ground's texture gives way to its average colour.
TEST_F(GenotypeViewerPicture, PartsAreSolidBoxesWithoutWhiteFaces) {
  for (const char* textures : {"tex=1", "tex=0"}) {
    ASSERT_TRUE(viewer->setParameter(textures, 3));
    ASSERT_EQ(viewer->show(Geno("X")), 0);
    draw();
    int orange = 0, white = 0;
    const int sliderTop = viewer->getOverlay().getSlider().y;
    ASSERT_GT(sliderTop, SIZE / 2);
    for (int y = 0; y < sliderTop; y++)
      for (int x = SIZE / 4 + 2; x < SIZE; x++) {
        const viewertest::Pixel p = at(x, y);
        orange += p.r > p.g + 10 && p.g > p.b + 20;
        white += p.r > 245 && p.g > 245 && p.b > 245;
      }
    EXPECT_GT(orange, 20) << textures;
    EXPECT_EQ(white, 0) << textures;
    viewer->hide();
  }
}

// Before the first drag the slider is only a thumb at the right end; its band still marks the whole bottom edge:
// between the Body window and the thumb every column is darker there with the slider than without it.
TEST_F(GenotypeViewerPicture, ThePhaseSliderMarksTheBottomEdge) {
  ASSERT_EQ(viewer->show(Geno("XX")), 0);
  CanvasSlider& slider = viewer->getOverlay().getSlider();
  ASSERT_TRUE(slider.visible);
  const int y = SIZE - slider.height / 2;
  const int left = SIZE / 4 + 2, thumbLeft = SIZE - slider.height;
  auto rowBrightness = [&] {
    draw();
    std::vector<int> row;
    for (int x = left; x < thumbLeft; x++) {
      const viewertest::Pixel p = at(x, y);
      row.push_back(p.r + p.g + p.b);
    }
    return row;
  };
  const std::vector<int> with = rowBrightness();
  slider.visible = false;
  const std::vector<int> without = rowBrightness();
  slider.visible = true;
  ASSERT_FALSE(with.empty());
  for (size_t i = 0; i < with.size(); i++) EXPECT_LT(with[i] * 10, without[i] * 9) << "x " << left + int(i);
}

}  // namespace
