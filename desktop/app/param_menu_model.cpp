// desktop/app/param_menu_model.cpp - ParamMenuModel and its items.
#include "desktop/app/param_menu_model.h"

#include "foundation/param/param_interface.h"
#include "foundation/value/ext_value.h"
#include "shell/gl_display_base.h"
#include "shell/show_manager.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The show manager's own controls, held back unless SHOW_CONTROLS is set.
bool isShowControl(const char* id) {
  static const char* const ids[] = {"show", "dispinfo", "userspeed", "showlog", "reload"};
  for (const char* c : ids)
    if (!strcmp(id, c)) return true;
  return false;
}

bool startsWith(const char* text, const char* prefix) { return !strncmp(text, prefix, strlen(prefix)); }

// A group's name as a "showgroup_" id spells it.
std::string withoutPunctuation(const char* name) {
  // Drops spaces and the listed punctuation: "Colors (all)" becomes "Colorsall".
  std::string out;
  for (const char* c = name; *c; c++)
    if (!strchr(" :,.();", *c)) out += *c;
  return out;
}

}  // namespace

ParamMenuModel::ParamMenuModel(ParamInterface* param, int group, GLDisplayBase* display, ShowManager* shows)
    : param(param), group(group), display(display), shows(shows) {
  // The field list is built here, so count and getItem work without a first refresh.
  rebuild();
}

GUIMenuModel::ItemRef ParamMenuModel::getItem(int position) {
  if (position < 0 || position >= count()) return {};
  return std::make_shared<Item>(param, visible[position], display, shows);
}

int ParamMenuModel::positionOfField(int index) {
  // A field added since the last rebuild can lie beyond the table; it is reported as not shown,
  // like a negative index.
  return index >= 0 && index < (int)positionOf.size() ? positionOf[index] : -1;
}

bool ParamMenuModel::isShown(int field, int32_t interaction) {
  const char* type = param->getType(field);
  // The empty type has to be ruled out first, because strchr would find the terminating zero and
  // accept it.
  if (!type || !*type || !strchr("dfsoxp", type[0])) return false;
  if (param->getFlags(field) & PARAM_UNLISTED) return false;
  const char* id = param->getId(field);
  // A field without an id cannot be one of the held-back controls, so it stays visible.
  return (interaction & SHOW_CONTROLS) || !id || !isShowControl(id);
}

// Collects the shown fields group by group, then inverts that list for positionOfField. setGroup
// merely stores its number, so a new group takes effect at the next call of this method.
void ParamMenuModel::rebuild() {
  visible.clear();
  positionOf.clear();
  if (!param) return;
  // Without a display the bit counts as set, so no show control is held back.
  const int32_t interaction = display ? display->getUserInteraction() : SHOW_CONTROLS;
  const int groups = param->getGroupCount();
  // A negative group spans all groups. A group past the end gives an empty menu: group 5 of 3
  // makes first 5 and last 2, and the loop does not run.
  const int first = group < 0 ? 0 : group, last = group < 0 ? groups - 1 : std::min(group, groups - 1);
  for (int g = first; g <= last; g++)
    for (int j = 0;; j++) {
      const int field = param->getGroupMember(g, j);
      // A negative member index marks the end of the group.
      if (field < 0) break;
      if (isShown(field, interaction)) visible.push_back(field);
    }
  // With visible fields 4 and 7, entries 4 and 7 become 0 and 1 and the rest stay -1. A field
  // listed in two groups keeps its later position.
  positionOf.assign(param->getPropCount(), -1);
  for (int p = 0; p < (int)visible.size(); p++)
    if (visible[p] < (int)positionOf.size()) positionOf[visible[p]] = p;
}

ParamMenuModel::Item::Item(ParamInterface* param, int field, GLDisplayBase* display, ShowManager* shows)
    : GUIMenuModel::Item(kindOf(*param, field), param->getFieldName(field) ? param->getFieldName(field) : "",
                         param->getId(field) ? param->getId(field) : ""),
      param(param), field(field), display(display), shows(shows) {}

// Derives the menu item type from the type string and flags. The order of the tests matters:
// read-only flags win over everything else, and a list of choices wins over a plain string or
// number.
int32_t ParamMenuModel::Item::kindOf(ParamInterface& param, int field) {
  const char* type = param.getType(field);
  if (!type || !*type) return MenuItemType::Plain;
  const bool choices = strchr(type, '~') != nullptr;
  if (param.getFlags(field) & (PARAM_READONLY | PARAM_USERREADONLY)) {
    int32_t multiline = 0, maxLength = 0;
    // A read-only string becomes long text if its type definition gives a nonzero multiline
    // number; other read-only fields get the short form.
    SString def;
    if (type[0] == 's' && ParamInterface::getMinMaxStringFromTypeDef(type, multiline, maxLength, def) >= 1 &&
        multiline != 0)
      return MenuItemType::LongText;
    return MenuItemType::ReadOnly;
  }
  switch (type[0]) {
    case 's':
      return choices ? MenuItemType::StringChoice : MenuItemType::Text;
    case 'd': {
      if (choices) return MenuItemType::Enumeration;
      int32_t min = 0, max = 0, def = 0;
      const bool both = ParamInterface::getMinMaxIntFromTypeDef(type, min, max, def) >= 2;
      // Both limits must be given and be exactly 0 and 1 for a switch; a range of 0 to 5 remains
      // an integer.
      return both && min == 0 && max == 1 ? MenuItemType::Boolean : MenuItemType::Integer;
    }
    case 'f':
      return MenuItemType::Float;
    case 'p': {
      const char* id = param.getId(field);
      // A procedure without an id can be neither matched to a group nor offered as an action, so
      // it is a plain row.
      if (!id || !*id) return MenuItemType::Plain;
      return startsWith(id, GROUP_PREFIX) ? MenuItemType::SubMenu : MenuItemType::Action;
    }
    default:
      // Types 'o' and 'x' pass isShown and end up here unless a read-only flag caught them above.
      return MenuItemType::Plain;
  }
}

std::string ParamMenuModel::Item::getValueText() {
  switch (type) {
    case MenuItemType::ReadOnly:
    case MenuItemType::LongText:
    case MenuItemType::Text:
    case MenuItemType::Integer:
    case MenuItemType::Float:
    case MenuItemType::StringChoice:
      return param->getText(field).c_str();
    default:
      return GUIMenuModel::Item::getValueText();
  }
}

float ParamMenuModel::Item::value() {
  if (type == MenuItemType::StringChoice) {
    // The first choice that begins with the field's current text gives the index. An empty text
    // therefore matches choice 0 if there is one, and no match gives -1.
    const std::string current = param->getString(field).c_str();
    for (int i = 0, n = choiceCount(); i < n; i++)
      if (startsWith(choiceName(i).c_str(), current.c_str())) return float(i);
    return -1;
  }
  switch (param->getType(field)[0]) {
    case 'd':
      return float(param->getInt(field));
    case 'f':
      return float(param->getDouble(field));
    default:
      return 0;
  }
}

int ParamMenuModel::Item::range(double& min, double& max) {
  double def = 0;
  const int n = ParamInterface::getMinMaxDoubleFromTypeDef(param->getType(field), min, max, def);
  // A negative result counts as no range, and anything above two is cut to two because the default
  // is not part of the range.
  return n < 0 ? 0 : std::min(n, 2);
}

float ParamMenuModel::Item::minimum() {
  double min = GUIMenuModel::Item::minimum(), max = GUIMenuModel::Item::maximum();
  return range(min, max) >= 1 ? float(min) : GUIMenuModel::Item::minimum();
}

float ParamMenuModel::Item::maximum() {
  double min = 0, max = 0;
  if (range(min, max) >= 2) return float(max);
  // Without an explicit maximum, the choices set it: three choices are numbered 0 to 2.
  if (choiceCount() > 0) return float(choiceCount() - 1);
  return GUIMenuModel::Item::maximum();
}

int ParamMenuModel::Item::choiceCount() {
  int n = 0;
  // Each '~' starts one choice, so "d~Off~On~Auto" has three.
  for (const char* c = param->getType(field); c && *c; c++)
    if (*c == '~') n++;
  return n;
}

std::string ParamMenuModel::Item::choiceName(int index) {
  const char* c = param->getType(field);
  if (!c || index < 0) return {};
  for (int seen = 0; (c = strchr(c, '~')); seen++) {
    c++;
    // The name runs to the next '~' or the end of the type; in "d~Off~On~Auto" index 1 gives "On".
    if (seen == index) return std::string(c, strcspn(c, "~"));
  }
  return {};
}

std::shared_ptr<GUIMenuModel> ParamMenuModel::Item::subMenu() {
  if (type != MenuItemType::SubMenu) return {};
  // The substr is in range because kindOf assigns SubMenu just to ids that start with the prefix.
  const std::string name = identifier.substr(strlen(GROUP_PREFIX));
  for (int g = 0, n = param->getGroupCount(); g < n; g++) {
    const char* groupName = param->getGroupName(g);
    // The group's name is reduced in the same way as the id spells it, so "Colors (all)" is found
    // by "showgroup_Colorsall". The first match wins, and no match returns null.
    if (groupName && withoutPunctuation(groupName) == name)
      return std::make_shared<ParamMenuModel>(param, g, display, shows);
  }
  return {};
}

template <class Write>
void ParamMenuModel::Item::asShowCode(Write write) {
  // The earlier state is kept rather than assumed false, so a write made while show code is
  // already running leaves the flag set afterwards. Without a show manager the write simply runs.
  const bool was = shows && shows->isShowCodeRunning();
  if (shows) shows->setShowCodeRunning(true);
  write();
  if (shows) shows->setShowCodeRunning(was);
}

void ParamMenuModel::Item::setValue(float v) {
  asShowCode([&] {
    // Float fields take the value as it is; others get the nearest integer, so 2.6 is stored as 3.
    if (param->getType(field)[0] == 'f') param->setDouble(field, v);
    else param->setInt(field, int32_t(std::lround(v)));
  });
}

void ParamMenuModel::Item::setText(const std::string& t) {
  asShowCode([&] { param->set(field, SString(t.c_str())); });
}

void ParamMenuModel::Item::activate() {
  if (type != MenuItemType::Action) return;
  asShowCode([&] {
    ExtValue result;
    // The procedure gets no arguments, and its result is dropped.
    param->call(field, nullptr, &result);
  });
}
