// fuzz/viewer/widgets/canvas_param_fuzz.cpp - any bytes as the fields of a run-time property table ("type|name|value" lines) shown, edited and rebuilt in the property editor.
#include "foundation/param/mutable_param.h"
#include "fuzz/fuzz_support.h"
#include "viewer/widgets/canvas_combo.h"
#include "viewer/widgets/canvas_param.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The initializer calls fuzzSetUp at namespace scope, so set-up is not repeated for each input.
const bool setUp = fuzzSetUp();

// Cuts out the field that starts at at and moves at past the next '|'. Without a further '|' the
// field runs to the end and at becomes line.size(), where substr still yields an empty string, so
// missing fields come out empty: "d|x" gives "d", "x" and "".
std::string piece(const std::string& line, size_t& at) {
  const size_t end = line.find('|', at);
  std::string p = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? line.size() : end + 1;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SString text = fuzzCText(data, size, 4096);
  MutableParam table("Fuzz", "Fields", 1);
  CanvasParam panel;
  panel.setObject(&table);
  panel.edited = &table;
  std::string all(text.c_str());
  int fieldNumber = 0;
  for (size_t start = 0; start < all.size();) {
    const size_t end = all.find('\n', start);
    const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? all.size() : end + 1;
    size_t at = 0;
    const std::string type = piece(line, at), name = piece(line, at), value = piece(line, at);
    // The id comes from a counter, not from the input, so fields with equal names still get
    // distinct ids: f0, f1 and so on.
    const std::string id = "f" + std::to_string(fieldNumber++);
    const int f = table.addProperty(nullptr, id.c_str(), type.c_str(), name.c_str());
    // A negative index means the table took no such property, so there is nothing to set.
    if (f >= 0) table.set(f, SString(value.c_str()));
  }
  panel.build();
  if (panel.childCount() % 2 != 0) abort();
  for (int f = 0; f < table.getPropCount(); f++) {
    const CanvasParam::RowKind kind = panel.rowKind(f);
    const char* type = table.getType(f);
    if (kind == CanvasParam::PROCEDURE || kind == CanvasParam::EMPTY) {
      if (type[0] != 'p') abort();
    } else if (kind == CanvasParam::CHECKBOX || kind == CanvasParam::INT_COMBO) {
      if (type[0] != 'd') abort();
    }
    // The cast below relies on the row kind: these two kinds must have a CanvasCombo as their
    // widget.
    if (kind == CanvasParam::INT_COMBO || kind == CanvasParam::STRING_COMBO) {
      CanvasCombo* combo = static_cast<CanvasCombo*>(panel.rowWidget(f));
      for (const SString& e : combo->entries)
        if (e.len() == 0) abort();
      // Choosing the last entry exercises the upper end of the index range; an empty list has no
      // entry to choose.
      if (!combo->entries.empty()) combo->itemChosen(int(combo->entries.size()) - 1);
    } else if (kind != CanvasParam::PROCEDURE) {
      panel.applyField(f);
    }
    panel.refreshField(f);
  }
  // Must be read before clear, which takes the fields away. Only a table with rows beyond the
  // fixed ones obliges the panel to ask for a rebuild.
  const bool hadFields = table.getPropCount() > MutableParam::FIXED_ROWS;
  table.clear();
  if (hadFields && !panel.rebuildPending) abort();
  panel.build();
  return 0;
}
