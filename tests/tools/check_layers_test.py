#!/usr/bin/env python3
# tests/tools/check_layers_test.py - the layer check passes on a small sound tree and names each planted use.
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


SOUND = {
    "foundation/a.h": "#pragma once\n",
    "sim/b.cpp": '#include "foundation/a.h"\n#include <ode/ode.h>\n',
    "canvas/c.cpp": '#include "cli/x.h"\n#include "sim/b.h"\n',
    "desktop/gui/d.cpp": '#include "desktop/render/r.h"\n#include "canvas/c.h"\n',
    "desktop/gui/CMakeLists.txt": "target_link_libraries(desktop_gui PUBLIC desktop_render canvas GLEW::GLEW)\n",
    "viewer/app/e.cpp": '#include "viewer/widgets/w.h"\n#include "shell/s.h"\n',
    "tests/canvas/t.cpp": '#include "desktop/gui/gui_control.h"\n#include "tests/test_support.h"\n',
}


class LayerCheck(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        code, out = run(SOUND)
        self.assertEqual(code, 0, out)

    def test_each_planted_use_is_named(self):
        cases = [
            ("canvas/p.cpp", '#include "desktop/gui/gui_control.h"\n', 'canvas/p.cpp:1: canvas includes "desktop/gui/gui_control.h"'),
            ("model/p.h", '\n#include "sim/b.h"\n', 'model/p.h:2: model includes "sim/b.h"'),
            ("desktop/render/p.cpp", '#include "desktop/gui/d.h"\n', "desktop/render includes"),
            ("desktop/app/p.cpp", '#include "viewer/app/e.h"\n', "desktop/app includes"),
            ("zylos/p.cpp", '#include "desktop/base/x.h"\n', "zylos includes"),
            ("cli/p.cpp", '#include "tests/test_support.h"\n', "cli includes"),
            ("cli/CMakeLists.txt", "target_link_libraries(cli PUBLIC sim desktop_render)\n", "cli links desktop_render"),
            ("desktop/extra/p.cpp", "\n", "desktop/extra: a folder the layer order does not list"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, out = run({**SOUND, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
