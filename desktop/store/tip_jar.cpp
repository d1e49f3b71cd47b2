// desktop/store/tip_jar.cpp - TipJar's one instance and its totals file.
#include "desktop/store/tip_jar.h"

#include "desktop/store/gui_share_shopping.h"
#include "desktop/store/tip_jar_file.h"
#include "foundation/files/safe_file_writer.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"

TipJar& TipJar::instance() { return GUIShareShopping::instance(); }

GUIShareShopping& GUIShareShopping::instance() {
  static GUIShareShopping jar;
  return jar;
}

bool TipJar::loadTotals() {
  VirtFILE* file = Vfopen("tipjar.data", "rb");
  if (!file) return false;
  Totals read;
  const bool ok = readTipJarTotals(file, read);
  delete file;
  if (ok) setTotals(read);
  return ok;
}

// Written beside the old file and put in its place whole, so a failed save leaves the old totals.
bool TipJar::saveTotals() {
  SafeFileWriter writer("tipjar.data");
  if (!writer.open()) return false;
  if (!writeTipJarTotals(writer.getFile(), totals())) {
    writer.abandon();
    return false;
  }
  return writer.commit(nullptr) == SafeFileWriter::COMMITTED;
}
