// canvas/perf_chart_procedures_internal.h - PerfChartProcedures, the script procedures the chart manager classes share.
//
// Manager is a chart group with a chartable list and a `selected` index into
// it; kScriptClass and kAddSelected name its class and its add-selected
// procedure in errors. The script object's target is the manager as a DestrBase.
#pragma once

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"
#include <cstdint>

template <class Manager>
struct PerfChartProcedures {
  static Manager* self(void* object) { return static_cast<Manager*>(static_cast<DestrBase*>(object)); }

  static void get_selected(void* o, ExtValue* r) { r->setInt(self(o)->selected); }
  static int set_selected(void* o, const ExtValue* v) {
    self(o)->selected = v->getInt();
    return PSET_CHANGED;
  }

  // A chart window for the chartable property `selected`.
  static void p_addSelected(void* o, ExtValue*, ExtValue* r) {
    Manager& m = *self(o);
    const int32_t count = int32_t(m.chartable.size());
    if (m.selected < 0 || m.selected >= count) {
      logPrintf(Manager::kScriptClass, Manager::kAddSelected, LOG_ERROR,
                "Selected property %d is outside the %d chartable properties", m.selected, count);
      r->setNull();
      return;
    }
    m.addWindowFor(m.chartable[size_t(m.selected)], *r, Manager::kScriptClass, Manager::kAddSelected);
  }

  static void p_add(void* o, ExtValue* a, ExtValue* r) {
    self(o)->addWindowFor(a[0].getInt(), *r, Manager::kScriptClass, "p_add");
  }

  static void p_removeAll(void* o, ExtValue*, ExtValue* r) {
    self(o)->removeAll();
    r->setNull();
  }

  static void p_resetAll(void* o, ExtValue*, ExtValue* r) {
    self(o)->resetAll();
    r->setNull();
  }

  static void p_createChart(void* o, ExtValue* a, ExtValue* r) {
    self(o)->createChartFor(a[0].getInt(), *r, Manager::kScriptClass, "p_createChart");
  }
};
