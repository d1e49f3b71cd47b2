// viewer/widgets/canvas_param.h - CanvasParam, a two-column panel that edits the fields of a property table.
//
// One row per shown field: its name on the left, an editor or read-only text
// on the right. Switches (range 0 to 1) are check boxes, "~" name lists are
// combos, procedures are buttons, the rest is text. Edits go into the table
// at once; value notices re-show a row, structure notices only mark the
// panel for a rebuild, which the owner runs (never inside the notice).
// While a rebuild is pending neither notices nor clicks touch the table.
//
// The panel owns its row widgets. The notifier must outlive its attachment:
// setObject(nullptr), or the panel's destruction, takes the panel's four
// listeners off its lists again.
#pragma once

#include "viewer/widgets/grid_layout.h"
#include <vector>

class CallbackNode;
class CanvasWindowContainer;
class MutableParamInterface;
class ParamInterface;

class CanvasParam : public GridLayout {
 public:
  // What a field's row holds. ORDER ROW KINDS: the values are the table's.
  enum RowKind {
    NO_ROW = -1,
    READ_ONLY_TEXT = 0,  // CanvasLabel with the field's display text
    EMPTY = 1,           // CanvasLabel without text
    STRING_COMBO = 4,    // CanvasCombo; the string field gets the combo's text
    INT_COMBO = 5,       // CanvasCombo; entry i is min + i
    CHECKBOX = 7,        // CanvasCheckbox of a 0..1 integer
    PROCEDURE = 8,       // CanvasButton calling the procedure
  };

  CanvasParam();
  // Detaches the listeners, then deletes the rows, last first.
  ~CanvasParam() override;
  CanvasParam(const CanvasParam&) = delete;
  CanvasParam& operator=(const CanvasParam&) = delete;

  // Listens to notifier (null: to nothing) instead of the previous one; a rebuild is pending afterwards.
  void setObject(MutableParamInterface* notifier);
  // Recreates every row from the edited object; nothing but clearing without one.
  void build();
  // Shows the table's value in field f's row; nothing for a field without a row.
  void refreshField(int f);
  // Writes field f's editor into the table; a changed result re-shows the stored value.
  void applyField(int f);

  void fieldChanged(int f) {
    if (!rebuildPending) refreshField(f);
  }
  void structureChanged() { rebuildPending = true; }

  RowKind rowKind(int f) const;
  CanvasWindow* rowWidget(int f) const;

  ParamInterface* edited = nullptr;              // the table shown; not owned
  CanvasWindowContainer* popupOwner = nullptr;   // where the combos open their lists; not owned
  bool rebuildPending = false;

 private:
  void detachListeners();
  void clearRows();
  void addRow(int f);
  void redraw();

  MutableParamInterface* notifier = nullptr;
  CallbackNode* valueChanged = nullptr;
  CallbackNode* propertyAdded = nullptr;
  CallbackNode* propertyRemoved = nullptr;
  CallbackNode* propertyChanged = nullptr;
  std::vector<CanvasWindow*> rowWidgets;  // by field index; null: no row
  std::vector<RowKind> rowKinds;          // by field index
};
