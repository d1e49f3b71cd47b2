// bench/desktop/render/gl_bench_window.h - the one GLUT window of the render benchmarks, opened by the first that needs GL.
#pragma once

void ensureBenchWindow();
