// script/process_hooks.h - the script layer's process-wide hooks: who sets each and when.
//
// One pointer each for the whole process, not owned, read and written
// atomically; null means the fallback given with it. The foundation's value
// hooks are filled from this layer by installValueHooks (script/value_hooks.h).
#pragma once

class SString;
class VirtFILE;

// --- Files that scripts write: set by FileObject::installStandardHooks (to its
// sandboxed writers), which each simulator's set-up calls before its scripts run ---

// Writes the whole text of a buffered File when it closes (append: after the
// file's old contents).
using FileSaveHook = void (*)(const SString& path, const SString& description, const SString& contents, bool append);
// Opens a file for a direct File; null when it cannot be opened.
using FileOpenHook = VirtFILE* (*)(const SString& path, const SString& description, bool append);
// Null (the start): buffered texts are dropped when they close and direct files are refused.
void setFileWriteHooks(FileSaveHook save, FileOpenHook open);
