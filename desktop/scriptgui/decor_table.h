// desktop/scriptgui/decor_table.h - DecorTable, the list control of script lists: rows from a Vector or an item function, built-in or script-built cells.
//
// Without script functions a cell shows its item as a text and an optional
// picture ("creature:" and "creatureshadow:" names show a body). With an
// item display or layout function every cell gets a name registry of its
// own, current while the functions run, so each row's elements are
// separate. Cells are reused for other rows as the list scrolls; a reused
// cell keeps its registry and only learns its new row.
//
// Script calls may change the list itself: the table is held until the next
// frame or until its ScriptGUI goes (the window update that called the script
// still runs on it), the cell during the call, and a reload asked for
// meanwhile waits for the next frame.
// Row taps reach onGUIEvent on a later frame. GUI thread only.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include <cstdint>
#include <memory>

class GUILabel;
class ScriptGUI;
class ScriptGUIContext;
class ScriptGUIElement;
class SGFont;

class DecorTable : public GUITable, public GUICellHandler {
 public:
  static constexpr uint32_t HIGHLIGHT_COLOR = 0x88ff0000;
  static constexpr uint32_t PLAIN_COLOR = 0x00ff0000;

  class Cell : public GUIControl {
   public:
    explicit Cell(DecorTable* table) : table(table) {}
    // The registry's elements go first, then the label and the picture.
    ~Cell() override;
    void layoutChildren() override;

    DecorTable* table;
    GUILabel* label = nullptr;      // built-in look; a child
    GUIControl* picture = nullptr;  // built-in look: an image or a body; a child
    std::unique_ptr<ScriptGUIContext> context;  // script-built cells

   private:
    void layoutBuiltIn();
  };

  explicit DecorTable(ScriptGUI& gui);
  ~DecorTable() override;

  // The list's own element, set once it exists.
  void setElement(ScriptGUIElement* listElement);
  ScriptGUIElement* getElement() const;

  // A Vector's item, the item function's answer, else null.
  ExtValue getItem(int index);
  // Stores the items; a Vector reloads.
  void setItems(const ExtValue& value);
  const ExtValue& getItems() const { return items; }
  // The Vector of the items, or null for an item function.
  class VectorObject* itemVector() const;
  void setCallbackCount(int32_t n);
  int32_t getCallbackCount() const { return callbackCount; }
  void setDisplay(const ExtValue& function);
  void setLayout(const ExtValue& function);
  const ExtValue& getDisplay() const { return display; }
  const ExtValue& getLayout() const { return layout; }
  bool hasCustomCells() const { return customCells; }
  // Reloads now, or on the next frame when a script call of this list runs.
  void reloadItems();

  // GUICellHandler
  int count() override;
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  void highlight(int index, GUIControl* cell, bool on) override;
  void selected(int index, GUIControl* cell, bool again) override;

  int32_t valign = 1;
  int32_t invisibleSelection = 0;
  SGFont* font;

 private:
  void updateCustomCells();
  void fillBuiltIn(Cell& cell, int row);
  void fillCustom(Cell& cell, int row);
  // function(arguments...) with context current (null: as it is); false without a valid function.
  bool callScript(const ExtValue& function, ScriptGUIContext* context, const ExtValue* const* arguments, int n,
                  ExtValue& result);
  void reportRow(const GUICallbackArg& arg, intptr_t again);
  void reloadLater(const GUICallbackArg& arg, intptr_t);
  // One reference, let go of by the next frame's deferred calls.
  void holdUntilNextFrame();

  ScriptGUI& gui;
  ExtValue items;
  ExtObject element;  // a handle: it expires with the element
  ExtValue display, layout;
  bool customCells = false;
  int32_t callbackCount = 0;
  int callDepth = 0;
  bool reloadWanted = false;
};
