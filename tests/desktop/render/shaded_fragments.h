// tests/desktop/render/shaded_fragments.h - how many fragments GL shades while some drawing runs.
#pragma once

#include <GL/glew.h>
#include <functional>

// The fragment-shader invocations the driver counts while draw runs; -1 when it
// cannot count them (draw still runs).
inline long long shadedFragments(const std::function<void()>& draw) {
  if (!GLEW_ARB_pipeline_statistics_query) {
    draw();
    return -1;
  }
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
  draw();
  glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  GLuint64 count = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
  glDeleteQueries(1, &query);
  return static_cast<long long>(count);
}
