// desktop/windows/platform/win32_known_folder.h - the user's known folders; Documents is the one the edition asks for.
#pragma once

#include <string>

namespace win32 {

using HRESULT = long;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = -2147467259;  // 0x80004005

enum class KnownFolder { Documents };
constexpr unsigned KF_FLAG_CREATE = 0x00008000;

// The folder as a Windows path; with KF_FLAG_CREATE it is created when
// missing. Documents is the folder the core's documents directory lies in
// (the user's Documents, else the home directory). E_FAIL and path left
// as it was when the folder is unknown or cannot be created.
HRESULT SHGetKnownFolderPath(KnownFolder folder, unsigned flags, std::u16string& path);

}  // namespace win32
