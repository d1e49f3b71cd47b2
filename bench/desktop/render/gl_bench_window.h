// bench/desktop/render/gl_bench_window.h - the one GLUT window of the render benchmarks, opened by the first that needs GL.
#pragma once

// The first call's size is the window's (128 × 128 unless a benchmark asks for more).
void ensureBenchWindow(int width = 128, int height = 128);
