#!/usr/bin/env python3
# tools/check_layers.py - fails when a library folder includes or links a folder it may not use.
#
# Usage: check_layers.py [ROOT]   (ROOT: the source tree, by default this script's parent folder)
#
# The library folders stand in one order; each may use itself and the folders before it:
#     foundation <- script <- model <- genetics <- neuro <- sim <- cli <- canvas <- shell
# Above them the programs' folders: zylos/, desktop/*/ and viewer/*/ may use every library
# folder, the desktop's and the viewer's sub-folders those before them in their own list, and
# no program folder uses another program's. tests/, fuzz/, bench/ and tools/ may use anything;
# nothing else uses them. An include names a folder by its first path components
# ("desktop/gui/x.h" names desktop/gui); a link line names a library target.
import os
import re
import sys

LIBRARIES = ["foundation", "script", "model", "genetics", "neuro", "sim", "cli", "canvas", "shell"]
PROGRAMS = {
    "zylos": ["zylos"],
    "desktop": ["desktop/base", "desktop/render", "desktop/gui", "desktop/scene", "desktop/scriptgui", "desktop/sound",
                "desktop/store", "desktop/app", "desktop/windows/platform", "desktop/windows/vr", "desktop/windows", "desktop/app/linux"],
    "viewer": ["viewer/style", "viewer/scene", "viewer/widgets", "viewer/app"],
}
FREE = ["tests", "fuzz", "bench", "tools"]
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|c)$")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.M)
LINK = re.compile(r"target_link_libraries\(\s*([\w:-]+)([^)]*)\)", re.S)


def folder_of(path):
    """The layer folder a tree path lies in, or None outside every layer."""
    parts = path.split("/")
    if parts[0] in LIBRARIES or parts[0] in FREE or parts[0] == "zylos":
        return parts[0]
    if parts[0] in PROGRAMS and len(parts) > 1:
        # A listed sub-folder (desktop/app/linux) is a layer of its own.
        for depth in range(len(parts), 2, -1):
            nested = "/".join(parts[:depth])
            if nested in PROGRAMS[parts[0]]:
                return nested
        return parts[0] + "/" + parts[1]
    return None


def allowed(user):
    """The folders `user` may use."""
    if user in FREE:
        return None  # anything
    if user in LIBRARIES:
        return set(LIBRARIES[: LIBRARIES.index(user) + 1])
    program = user.split("/")[0]
    own = PROGRAMS[program]
    return set(LIBRARIES) | set(own[: own.index(user) + 1])


def library_folder(target):
    """The folder a CMake library target stands for (desktop_gui -> desktop/gui), or None."""
    if target in LIBRARIES:
        return target
    if target in ("zylos", "zylos_program"):
        return "zylos"
    for program, folders in PROGRAMS.items():
        for f in folders:
            if target == f.replace("/", "_"):
                return f
    return None


def check(root):
    errors = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
        if rel_dir == ".":
            continue
        user = folder_of(rel_dir)
        if user is None:
            continue
        if user.split("/")[0] in PROGRAMS and user not in PROGRAMS[user.split("/")[0]]:
            errors.append("%s: a folder the layer order does not list" % rel_dir)
            dirnames[:] = []
            continue
        may = allowed(user)
        for name in filenames:
            rel = rel_dir + "/" + name
            text = open(os.path.join(dirpath, name), encoding="utf-8", errors="replace").read()
            if SOURCE.search(name):
                for m in INCLUDE.finditer(text):
                    used = folder_of(m.group(1))
                    if used is None:
                        continue
                    line = text.count("\n", 0, m.start()) + 1
                    if (may is not None and used not in may) or (user not in FREE and used in FREE):
                        errors.append('%s:%d: %s includes "%s" (%s)' % (rel, line, user, m.group(1), used))
            elif name == "CMakeLists.txt" and may is not None:
                for m in LINK.finditer(text):
                    for word in m.group(2).split():
                        used = library_folder(word)
                        if used is not None and used not in may:
                            line = text.count("\n", 0, m.start()) + 1
                            errors.append("%s:%d: %s links %s (%s)" % (rel, line, m.group(1), word, used))
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    errors = check(root)
    for e in errors:
        print(e)
    if errors:
        print("%d layer violation(s)" % len(errors))
        return 1
    print("layers: no violation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
