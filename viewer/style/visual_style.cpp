// viewer/style/visual_style.cpp - VisualStyle, the loaded visual style of the viewer and its display switches.
#include "viewer/style/visual_style.h"

#include "foundation/files/dir_listing.h"
#include "foundation/files/path_utils.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/property_loader.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "sim/energy/energy_particles.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"

namespace {

// Ties the parameter table of a visual style to the object behind it and passes what a style holds
// on to the builder, the loader options and the simulator. A new name goes through setStyle to
// loadStyle, which finds the file, reads it into param and visProperties, installs its code and
// restyles. The texture, smoothing and neuron switches are plain members that take effect at the
// next applySettings, while dust and energy act at once by adding or removing a user in the
// simulator.
VisualStyle* self(void* o) { return static_cast<VisualStyle*>(o); }

void get_style(void* o, ExtValue* r) { r->setString(self(o)->getStyle()); }
int set_style(void* o, const ExtValue* v) { return self(o)->setStyle(v->getString()); }
void p_streload(void* o, ExtValue*, ExtValue* r) { self(o)->loadStyle(r); }
void p_rebuild(void* o, ExtValue*, ExtValue* r) {
  self(o)->rebuild();
  r->setNull();
}
void get_dust(void* o, ExtValue* r) { r->setInt(self(o)->dust); }
// Goes through the setter rather than a member offset, because a change has to reach the
// simulator.
int set_dust(void* o, const ExtValue* v) { return self(o)->setDust(v->getInt()); }
void get_energy(void* o, ExtValue* r) { r->setInt(self(o)->energy); }
int set_energy(void* o, const ExtValue* v) { return self(o)->setEnergy(v->getInt()); }

// Only the start of the styleDir given to the builder; the files themselves are looked up under
// loaderOptions.baseDir.
const char* STYLE_DIRECTORY = "3dobj";

// The style name as the type's enumeration: "standard", then file styles, then directory styles.
SString styleTypeString(const char* directory) {
  SString type("s 0 0 standard ");
  type += listDirectoryNames(directory, ".style", nullptr, SString("*"), SString());
  type += listDirectoryNames(directory, "", "/this.style", SString("*"), SString());
  return type;
}

// A plain name of the style directory, so no file outside it is read.
bool isStyleName(const SString& name) { return name.len() > 0 && isPlainFileName(name.c_str()); }

}  // namespace

const ParamEntry* VisualStyle::getStaticTable() {
  // The order of the first two rows matters: the constructor patches row 1 as the style row. The
  // row with a null id ends the table.
  static constexpr ParamEntry table[] = {
      {"Visual style", 1, 11, "style", "General visual style properties.", 0, nullptr, nullptr,
       "Visual style definition"},
      {"style", 0, 0, "Style", "s 0", 0, get_style, set_style, nullptr},
      {"name", 0, 0x13, "Title", "s", MEMBER_OFFSET(VisualStyle, name), nullptr, nullptr, nullptr},
      {"info", 0, 0x13, "Information", "s 1", MEMBER_OFFSET(VisualStyle, info), nullptr, nullptr, nullptr},
      {"code", 0, 0x4023, "Code", "s 1", MEMBER_OFFSET(VisualStyle, code), nullptr, nullptr, nullptr},
      {"streload", 0, 0x2, "Reload style", "p", 0, p_streload, nullptr, nullptr},
      {"rebuild", 0, 0x22, "Rebuild visuals", "p", 0, p_rebuild, nullptr, nullptr},
      {"tex", 0, 0, "Textures", "d 0 2 1 ~Off~On~Shadows only", MEMBER_OFFSET(VisualStyle, tex), nullptr, nullptr,
       nullptr},
      {"smooth", 0, 0, "Smooth shading", "d 0 1 1", MEMBER_OFFSET(VisualStyle, smooth), nullptr, nullptr, nullptr},
      {"neurons", 0, 0, "Show neurons", "d 0 1 1", MEMBER_OFFSET(VisualStyle, neurons), nullptr, nullptr, nullptr},
      {"dust", 0, 0, "Show dust", "d 0 1 1", 0, get_dust, set_dust, nullptr},
      {"energy", 0, 0, "Show energy transfers", "d 0 1 1", 0, get_energy, set_energy, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  // The 11 in the first row is the number of rows between it and the terminator.
  static_assert(paramFieldCountMatches(table));
  return table;
}

// Works on its own copy of the static table, since the style choices depend on the directory and
// three rows change their flags. No style is loaded here; the name stays empty until setStyle is
// called.
VisualStyle::VisualStyle(GeomBuilder& builder, SSGLoaderExt& loaderOptions, Simulator* simulator)
    : styleDir(STYLE_DIRECTORY),
      builder(builder),
      loaderOptions(loaderOptions),
      simulator(simulator),
      styleType(styleTypeString(loaderOptions.baseDir.c_str())) {
  const ParamEntry* t = getStaticTable();
  for (int i = 0;; i++) {
    // Pushed before the test, so the terminator row is copied too.
    table.push_back(t[i]);
    if (!t[i].id) break;
  }
  // A style file sets them; users only read them.
  for (ParamEntry& row : table)
    if (row.id && (SString(row.id) == "name" || SString(row.id) == "info" || SString(row.id) == "code"))
      row.flags &= ~PARAM_READONLY;
  // The row points into styleType, so that string must stay unchanged as long as the table is in
  // use.
  table[1].type = styleType.c_str();
  // Called once all rows are in place, as a later push could move them.
  param.setup(table.data(), this);
  list.add(param);
  list.addMutable(visProperties);
  builder.addObject(&visProperties);
  builder.addObject(&list);
  builder.visualStyle = this;
}

// The setters do nothing for a switch that is already 0, so only users this style really added are
// given back. The builder's pointer is cleared only if it still names this style.
VisualStyle::~VisualStyle() {
  setDust(0);
  setEnergy(0);
  if (builder.visualStyle == this) builder.visualStyle = nullptr;
  builder.removeObject(&list);
  builder.removeObject(&visProperties);
}

// The new name is kept even when its file is missing, so setting it again returns 0 without
// another try; loadStyle is the way to retry.
int VisualStyle::setStyle(const SString& newName) {
  if (newName == style) return 0;
  style = newName;
  loadStyle();
  return PSET_CHANGED;
}

// Smoothing goes only to the loader options and neurons only to the builder, but the texture mode
// goes to both.
void VisualStyle::applySettings() {
  loaderOptions.texturesMode = tex;
  loaderOptions.smooth = smooth != 0;
  builder.setTexturesMode(tex);
  builder.showNeurons = neurons != 0;
}

// The style file is not read again, so the property values stay as they are.
void VisualStyle::rebuild() {
  applySettings();
  builder.restyle();
}

void VisualStyle::loadStyle(ExtValue* result) {
  applySettings();
  SString file;
  if (isStyleName(style)) {
    const std::string dir = joinPath(loaderOptions.baseDir.c_str(), style.c_str());
    const std::string candidate = joinPath(dir, "this.style");
    // The directory form wins: for a style "abc", abc/this.style is taken if it exists, else
    // abc.style beside it. The second is not tested here; a failed open reports it.
    if (Vfexists(candidate.c_str())) {
      file = candidate.c_str();
      loaderOptions.styleDir = dir.c_str();
      styleDir = joinPath(STYLE_DIRECTORY, style.c_str()).c_str();
    } else {
      file = (dir + ".style").c_str();
      loaderOptions.styleDir = "";
      styleDir = STYLE_DIRECTORY;
    }
  } else {
    loaderOptions.styleDir = "";
    styleDir = STYLE_DIRECTORY;
  }
  builder.setStyleDirectory(styleDir);
  // Emptied before reading, so nothing of the previous style remains where the new file leaves a
  // field out.
  visProperties.clear();
  name = "";
  info = "";
  code = "";
  bool loaded = false;
  if (file.len() > 0) {
    PropertyLoader loader;
    // Fills name, info and code through param, which works because the constructor made those rows
    // writable.
    loader.addObject(ExtObject::uncounted(this, &param));
    loader.addTarget("property", visProperties);
    loaded = loader.openFile(file.c_str()) && loader.run();
    loader.closeFile();
  }
  if (loaded) {
    // The code has to be in place before onLoad is looked up in it. onLoad in turn runs after the
    // defaults are set and before the restyle, so values it changes are not overwritten and the
    // new visuals see them.
    builder.code.setSource(code);
    // The definitions made the properties; they start at their declared defaults.
    visProperties.setDefaults();
    builder.launches.runLaunch(builder.launches.namedLaunch(SString("onLoad")));
  } else {
    builder.code.setSource(SString());
    name = "No style loaded";
    logPrintf("VisualParams", "set_style", LOG_WARN, "Style definition '%s' not found", style.c_str());
  }
  builder.restyle();
  if (result) result->setNull();
}

// The member records whether this style holds a user, which keeps adds and removes paired: 0 to 1
// adds one, 1 again does nothing, 0 removes it. Without a simulator it stays 0.
int VisualStyle::setDust(int on) {
  if (!simulator || on == dust) return 0;
  dust = on;
  if (on)
    simulator->getMechWorld().dustAddUser();
  else
    simulator->getMechWorld().dustRemoveUser();
  return PSET_CHANGED;
}

int VisualStyle::setEnergy(int on) {
  if (!simulator || on == energy) return 0;
  energy = on;
  if (on)
    simulator->getEnergyParticles().addUser();
  else
    simulator->getEnergyParticles().removeUser();
  return PSET_CHANGED;
}
