// desktop/app/menu_model_with_banner.h - MenuModelWithBanner, a menu model with the banner row added at position 1.
//
// The banner row exists only when the inner model has an item, so an empty
// menu stays empty; everything else is the inner model's.
#pragma once

#include "desktop/app/pmenu_model.h"
#include <memory>

class MenuModelWithBanner : public PMenuModel {
 public:
  static constexpr int BANNER_POSITION = 1;
  static constexpr const char* BANNER_ID = "banner";

  explicit MenuModelWithBanner(std::shared_ptr<PMenuModel> inner) : inner(std::move(inner)) {}

  int count() override;
  ItemRef getItem(int position) override;
  void refresh() override { inner->refresh(); }
  ParamInterface* getParamInterface() override { return inner->getParamInterface(); }
  int getGroup() override { return inner->getGroup(); }
  void setGroup(int group) override { inner->setGroup(group); }
  int positionOfField(int index) override;

  PMenuModel& getInner() { return *inner; }

 private:
  std::shared_ptr<PMenuModel> inner;
};
