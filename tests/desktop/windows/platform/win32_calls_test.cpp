// tests/desktop/windows/platform/win32_calls_test.cpp - the Windows call stand-ins on temporary folders and the test's X server.
#include "desktop/windows/platform/win32_console.h"
#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_files.h"
#include "desktop/windows/platform/win32_known_folder.h"
#include "desktop/windows/platform/win32_module.h"
#include "desktop/windows/platform/win32_screen.h"
#include "desktop/windows/platform/win32_shell.h"
#include "desktop/windows/platform/win32_text.h"
#include "desktop/windows/platform/win32_timing.h"
#include "foundation/platform/process_paths.h"
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace {

// Gives the name in the form the Windows calls take: "/tmp/a" becomes "\tmp\a" in UTF-16.
std::u16string wide(const std::string& posix) { return win32::windowsPath(posix); }

TEST(Win32Files, OpenStatUnlinkAndCreateDirectoryUseThePosixName) {
  TempDir tmp;
  // Letters outside ASCII make the test cover the text conversion too: the folder is created by
  // its UTF-16 name and then looked up by its UTF-8 bytes.
  const std::u16string dir = wide(tmp / "d\xC3\xA9j\xC3\xA0");
  EXPECT_TRUE(win32::CreateDirectoryW(dir.c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "d\xC3\xA9j\xC3\xA0"));
  // The two failures must stay distinguishable: a name already taken gives ERROR_ALREADY_EXISTS, a
  // missing parent ERROR_PATH_NOT_FOUND.
  EXPECT_FALSE(win32::CreateDirectoryW(dir.c_str(), nullptr));
  EXPECT_EQ(win32::GetLastError(), win32::ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(win32::CreateDirectoryW(wide(tmp / "no/such/parent").c_str(), nullptr));
  EXPECT_EQ(win32::GetLastError(), win32::ERROR_PATH_NOT_FOUND);

  const std::u16string file = dir + u"\\f.txt";
  std::FILE* f = win32::_wfopen(file.c_str(), u"wb");
  ASSERT_NE(f, nullptr);
  std::fputs("12345", f);
  std::fclose(f);
  win32::Stat64i32 info;
  ASSERT_EQ(win32::_wstat64i32(file.c_str(), &info), 0);
  // The mask keeps only the file type, so permission bits in st_mode do not affect the comparison.
  EXPECT_EQ(info.st_mode & win32::STAT_TYPE_MASK, win32::STAT_REGULAR);
  EXPECT_EQ(info.st_size, 5);
  ASSERT_EQ(win32::_wstat64i32(dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & win32::STAT_TYPE_MASK, win32::STAT_DIRECTORY);

  // The folder still holds f.txt here, and the next line needs that file to be there.
  EXPECT_EQ(win32::_wunlink(dir.c_str()), -1) << "a directory is not unlinked";
  EXPECT_EQ(win32::_wunlink(file.c_str()), 0);
  EXPECT_EQ(win32::_wstat64i32(file.c_str(), &info), -1);
  EXPECT_EQ(win32::_wunlink(file.c_str()), -1);
  EXPECT_EQ(win32::_wfopen(file.c_str(), u"rb"), nullptr);
  EXPECT_EQ(win32::_wfopen(nullptr, u"rb"), nullptr);
}

TEST(Win32Module, TheProgramsPathComesWithBackslashesAndALongOneIsCutWithAnError) {
  const std::string posix = getExecutablePath();
  ASSERT_FALSE(posix.empty());
  char16_t buffer[260];
  // The returned length leaves out the terminating zero, which is why buffer[length] is checked
  // separately. A length equal to the buffer's size would mean the path was cut.
  const unsigned length = win32::GetModuleFileNameW(nullptr, buffer, 260);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, 260u) << "the test's path is short";
  EXPECT_EQ(std::u16string(buffer, length), wide(posix));
  EXPECT_EQ(buffer[length], 0);

  char16_t small[4];
  // With room for 4 the result is 4, the buffer's size, yet only 3 characters and a zero are
  // stored: "\home\x" would come back as "\ho". The last error tells this apart from a path that
  // fitted.
  EXPECT_EQ(win32::GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(win32::GetLastError(), win32::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(small), wide(posix).substr(0, 3));
  // Any address that is not null serves as a foreign module handle.
  int other = 0;
  EXPECT_EQ(win32::GetModuleFileNameW(&other, buffer, 260), 0u) << "no other module is known";
}

TEST(Win32KnownFolder, DocumentsIsTheFolderOfTheCoresDocumentsDirectory) {
  TempDir tmp;
  // Names a folder that does not exist yet, so the first call below has something to miss and the
  // second something to create.
  ScopedEnvironmentVariable home("HOME", tmp / "user");
  // Without a documents folder of its own the user's home is Documents.
  ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", tmp / "no-config");
  // A marker that shows the failing call leaves its output argument untouched.
  std::u16string path = u"left";
  EXPECT_EQ(win32::SHGetKnownFolderPath(win32::KnownFolder::Documents, 0, path), win32::E_FAIL) << "missing";
  EXPECT_EQ(path, u"left");
  ASSERT_EQ(win32::SHGetKnownFolderPath(win32::KnownFolder::Documents, win32::KF_FLAG_CREATE, path), win32::S_OK);
  EXPECT_EQ(path, wide(tmp / "user"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "user")) << "created";
}

TEST(Win32Shell, OnlyTheOpenVerbIsRecordedAndNothingRuns) {
  EXPECT_EQ(win32::ShellExecuteW(nullptr, u"runas", u"https://a.example", nullptr, nullptr, 1), win32::SE_ERR_NOASSOC);
  EXPECT_EQ(win32::ShellExecuteW(nullptr, u"open", u"", nullptr, nullptr, 1), win32::SE_ERR_NOASSOC);
  // Still empty: neither the refused verb nor the empty address was recorded.
  EXPECT_EQ(win32::lastShellRequest().file, "");
  testing::internal::CaptureStdout();
  // ShellExecuteW reports success by a value above 32; values up to 32 are error codes.
  EXPECT_GT(win32::ShellExecuteW(nullptr, u"open", u"https://b.example/\u00E9", nullptr, nullptr,
                                 win32::SW_SHOWNORMAL),
            32);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ShellExecuteW open https://b.example/\xC3\xA9\n");
  EXPECT_EQ(win32::lastShellRequest().verb, "open");
  EXPECT_EQ(win32::lastShellRequest().file, "https://b.example/\xC3\xA9");
  EXPECT_EQ(win32::lastShellRequest().show, win32::SW_SHOWNORMAL);
}

TEST(Win32Screen, TheScreenOfTheTestsXServerHasAResolution) {
  EXPECT_TRUE(win32::SetProcessDPIAware());
  EXPECT_TRUE(win32::IsProcessDPIAware());
  // Its address stands for some window; only null, the whole screen, is accepted.
  int window = 0;
  EXPECT_EQ(win32::GetDC(&window), nullptr) << "only the whole screen";
  win32::HDC dc = win32::GetDC(nullptr);
  ASSERT_NE(dc, nullptr) << "the tests run under a virtual X server";
  EXPECT_GT(win32::GetDeviceCaps(dc, win32::LOGPIXELSX), 0);
  EXPECT_GT(win32::GetDeviceCaps(dc, win32::LOGPIXELSY), 0);
  // An index the call does not know gives 0, the same answer as a null context below.
  EXPECT_EQ(win32::GetDeviceCaps(dc, 12345), 0);
  EXPECT_EQ(win32::ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(win32::GetDeviceCaps(nullptr, win32::LOGPIXELSX), 0);
  // Set only after the context above was released, so that just the last GetDC sees a display that
  // can't be opened.
  ScopedEnvironmentVariable noDisplay("DISPLAY", ":no-such-display");
  EXPECT_EQ(win32::GetDC(nullptr), nullptr);
}

TEST(Win32Console, TheCodePageIsKeptAndATitleReachesNoFileOutput) {
  EXPECT_TRUE(win32::SetConsoleOutputCP(win32::CP_UTF8));
  EXPECT_EQ(win32::GetConsoleOutputCP(), win32::CP_UTF8);
  EXPECT_FALSE(win32::SetConsoleTitleW(nullptr));
  // The capture sends standard output to a file, so the title call must succeed without writing
  // its text there.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(win32::SetConsoleTitleW(u"Console \u2013 x"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "standard output is no terminal here";
}

TEST(Win32Timing, TheCounterRunsForwardAcrossASleep) {
  int64_t frequency = 0, before = 0, after = 0;
  ASSERT_TRUE(win32::QueryPerformanceFrequency(&frequency));
  ASSERT_TRUE(win32::QueryPerformanceCounter(&before));
  win32::Sleep(2);
  ASSERT_TRUE(win32::QueryPerformanceCounter(&after));
  // Turns 2 ms into counter ticks: at a frequency of 10000000 the bound is 20000. Multiplying
  // before dividing keeps the integer division from dropping the fraction of a low frequency too
  // early.
  EXPECT_GE(after - before, frequency * 2 / 1000) << "at least the 2 ms slept";
}

}  // namespace
