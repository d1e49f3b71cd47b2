// desktop/base/interpolate_table.h - a value between the entries of an evenly spaced table.
#pragma once

// v[0] for x < 0 (or NaN), v[n - 1] for x >= n - 1, else linear between
// v[floor x] and the next entry. n < 1 is logged and gives 0.
float interpolateTable(const float* v, int n, float x);
