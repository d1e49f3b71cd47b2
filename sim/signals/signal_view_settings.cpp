// sim/signals/signal_view_settings.cpp - SignalViewSettings and its script table SignalView.
#include "sim/signals/signal_view_settings.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"

namespace {

// Holds how signals are to be displayed and exposes it to scripts. The add calls each turn their
// arguments into an Entry and append it to the settings, while the label formula is read and
// written as source text. Arguments arrive last first, so the handlers index them backwards from
// the order in the table's signatures. The mode has no handler and is reached directly through its
// member offset.
SignalViewSettings* self(void* object) { return static_cast<SignalViewSettings*>(object); }

void p_clear(void* o, ExtValue*, ExtValue* r) {
  self(o)->clear();
  r->setNull();
}

void get_labels(void* o, ExtValue* r) { r->setString(self(o)->getLabelFormula().getSource()); }
int set_labels(void* o, const ExtValue* value) {
  self(o)->getLabelFormula().setSource(value->getString());
  // Reports a change on every call, even when the new text equals the old one.
  return PSET_CHANGED;
}

void p_addMap(void* o, ExtValue* a, ExtValue* r) {
  SignalViewSettings::Entry entry;
  // For addMap(channel, color), a[1] is the channel and a[0] the colour. The kind is not set here,
  // so it keeps the default of Entry.
  entry.channel = a[1].getString();
  entry.color = a[0].getInt();
  self(o)->add(entry);
  r->setNull();
}

// a points at the three angles, then the colour and the channel (the last argument first).
SignalViewSettings::Entry signalsEntry(ExtValue* a) {
  SignalViewSettings::Entry entry;
  entry.kind = SignalViewSettings::KIND_SIGNALS;
  entry.channel = a[4].getString();
  entry.color = a[3].getInt();
  // The numbers are radians as they stand.
  entry.orient.rotate(Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
  return entry;
}

void p_addSignals(void* o, ExtValue* a, ExtValue* r) {
  self(o)->add(signalsEntry(a));
  r->setNull();
}

void p_addSignalsFilter(void* o, ExtValue* a, ExtValue* r) {
  // The filter and the flavor come last in the script call and so take a[0] and a[1]. Skipping
  // them gives signalsEntry the layout it expects: the channel at a[6] becomes its a[4].
  SignalViewSettings::Entry entry = signalsEntry(a + 2);
  entry.flavor = a[1].getDouble();
  entry.filter = a[0].getDouble();
  self(o)->add(entry);
  r->setNull();
}

// The 6 in the heading row must match the rows before the closing null row.
constexpr ParamEntry signalViewTable[] = {
    {"Signal display", 1, 6, "SignalView",
     "Experiment definitions and show scripts use this object to configure the preferred visualization of signals. "
     "The mode and the labels can also be changed in a graphical program, which overrides the script settings.",
     0, nullptr, nullptr, nullptr},
    {"clear", 0, 0, "Clear 'Custom' mode settings", "p", 0, p_clear, nullptr,
     "Removes custom display settings that might have been defined by various scripts (expdef or show)."},
    {"mode", 0, 0, "Mode", "d 0 2 2 ~Off~Custom~Automatic", MEMBER_OFFSET(SignalViewSettings, mode), nullptr, nullptr,
     "Automatic mode labels all signal sources in all channels and shows the intensity map of the first channel. "
     "When the display becomes cluttered, define a custom visualization."},
    {"labels", 0, 0, "Labels", "s 1", 0, get_labels, set_labels,
     "The label formula returns the text displayed over a signal source, usually made of the values of the supplied "
     "Signal object. Examples:\nreturn \"a signal\";\nreturn Signal.value;\nreturn Signal.power;"},
    {"addMap", 0, PARAM_UNLISTED, "add channel", "p(s channel,d color)", 0, p_addMap, nullptr,
     "Shows the channel as an intensity map."},
    {"addSignals", 0, PARAM_UNLISTED, "add channel", "p(s channel,d color,d angle_x,d angle_y,d angle_z)", 0,
     p_addSignals, nullptr, "Shows the signals of the channel as markers in a plane turned by the three angles."},
    {"addSignalsFilter", 0, PARAM_UNLISTED, "add channel",
     "p(s channel,d color,d angle_x,d angle_y,d angle_z,d flavor,d filter)", 0, p_addSignalsFilter, nullptr,
     "Like addSignals, showing only the signals that pass the flavor filter."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(signalViewTable));

}  // namespace

SignalViewSettings::SignalViewSettings(VMCode* formulaParent) : labelFormula(formulaParent), param(signalViewTable, this) {
  labelFormula.name = "Signal label formula";
  // Defaults are written through the table into this object, so param must already be bound to it.
  param.setDefaults();
}

void SignalViewSettings::clear() {
  // Only the entries and the mode are reset; the label formula keeps its text.
  entries.clear();
  mode = MODE_AUTOMATIC;
}
