// desktop/windows/platform/win32_known_folder.cpp - Documents from the core's documents directory.
#include "desktop/windows/platform/win32_known_folder.h"

#include "desktop/windows/platform/win32_text.h"
#include "foundation/files/app_directories.h"
#include "foundation/files/path_utils.h"
#include "foundation/files/stdio_files.h"

namespace win32 {

HRESULT SHGetKnownFolderPath(KnownFolder folder, unsigned flags, std::u16string& path) {
  if (folder != KnownFolder::Documents) return E_FAIL;
  // The core names the product's folder inside Documents; Documents is its parent.
  const std::string documents = getDirectory(getDocumentsDirectory());
  if (documents.empty()) return E_FAIL;
  if ((flags & KF_FLAG_CREATE) ? !makeDirectories(documents.c_str()) : !directoryExists(documents.c_str(), false))
    return E_FAIL;
  path = windowsPath(documents);
  return S_OK;
}

}  // namespace win32
