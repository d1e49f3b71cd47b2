// bench/desktop/gui/doc/gui_doc_bench.cpp - parsing a 100 KB help document, laying it out, and both together, with "DejaVu Sans".
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/gui/doc/gui_doc_layout.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/render/font/sg_font.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Headings, paragraphs with emphasis, links and entities, a list and a table, repeated to about 100 KB.
std::string helpDocument() {
  // One repeat of the text, mixing the constructs the parser and the layout have to handle: nested
  // inline tags, quoted and unquoted attributes, entities, a list and a table.
  const std::string section =
      "<h2>Evolving creatures</h2><p>A <b>gene pool</b> holds genotypes; the <a href=\"button:4\">simulator</a> "
      "takes them one by one, builds a creature &amp; lets it live until it is evaluated. Its "
      "<i>fitness</i> decides whether its genes go on.&nbsp;See also <a href=\"https://example.org/help\">the "
      "manual</a>.</p><ul><li>Mutation changes one genotype.</li><li>Crossing over mixes two.</li></ul>"
      "<table><tr><td width=30%>Parts</td><td>rigid elements with mass and shape</td></tr>"
      "<tr><td>Joints</td><td>sticks connecting two parts</td></tr></table>"
      "<center><small>&ndash; end of section &ndash;</small></center><br>\n";
  // The size is checked before each append, so the text ends at 102400 bytes or more, past that by
  // less than one section, and a section is never cut in the middle of a tag.
  std::string doc = "<html><head><title>Help</title></head><body>";
  while (doc.size() < 100 * 1024) doc += section;
  return doc + "</body></html>";
}

SGFont* benchFont() {
  // Created on the first call and shared by the three benchmarks. A null result is kept as well,
  // so after one failure each later run skips instead of trying again.
  static SGFont* font = SGFont::createFont("DejaVu Sans", 16, false, 32, 126, 1, 1, false, "");
  return font;
}

enum class Step { Parse, Layout, Both };

void run(benchmark::State& state, Step step) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  const std::string text = helpDocument();
  GUIDocLayout layout;
  // Every slot gets the same font, so whichever one the layout picks for a heading or small text
  // is set.
  for (SGFont*& f : layout.fonts) f = font;
  // The Layout step lays out this one tree again in each iteration. The Both step replaces it with
  // a freshly parsed one.
  layout.setDocument(GUIDocNodeTag::parse(text.c_str()));
  layout.width = 600;
  for (auto _ : state) {
    if (step != Step::Layout) {
      GUIDocNodeTag* doc = GUIDocNodeTag::parse(text.c_str());
      benchmark::DoNotOptimize(doc);
      if (step == Step::Parse) {
        // Parse never hands its tree to the layout, so it frees it here, within the timed part. In
        // the Both step the tree goes to setDocument and must not be deleted here.
        delete doc;
        continue;
      }
      layout.setDocument(doc);
      layout.width = 600;
    }
    layout.layout();
    benchmark::DoNotOptimize(layout.contentHeight);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["documents/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(layout.ownLines.lines.size());
}

// The constant exists only so that its initialiser registers the benchmarks during static
// initialisation. The last argument of each registration is passed on to run as its step.
[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("DocMarkup/Parse100KB", run, Step::Parse)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DocLayout/Layout100KB", run, Step::Layout)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DocView/ParseAndLayout100KB", run, Step::Both)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
