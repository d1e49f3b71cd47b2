// tests/genetics/genotype_colouring_test.cpp - tests of genotype texts rendered with their character styles as HTML
// and LaTeX.
#include "genetics/genotype_colouring.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the exact HTML and LaTeX that genotypeToHTML and genotypeToLaTeX write for a text and an
// array with one style per character. The helpers html and latex give all characters the same
// style, which suits the tests of escaping and shortening. Tests of style changes build the array
// by hand, and its length must match the text, newlines included.
std::string html(const std::string& text, bool shorten, uint32_t style = 0) {
  std::vector<uint32_t> styles(text.size(), style);
  return genotypeToHTML(SString(text.c_str()), styles.data(), shorten).c_str();
}

std::string latex(const std::string& text, uint32_t style = 0) {
  std::vector<uint32_t> styles(text.size(), style);
  return genotypeToLaTeX(SString(text.c_str()), styles.data()).c_str();
}

const std::string HTML_START =
    "\n<div style=\"background:white;padding:0.2em;font-family:arial,helvetica,sans-serif;font-size:90%\">";
// The closing tags are written for all four kinds, whether or not the tag is open at that point.
const std::string HTML_END = "</u></b></i></font></div>\n";

TEST(GenotypeColouring, HtmlEscapesMarkup) {
  EXPECT_EQ(HTML_START.size(), 98u);
  EXPECT_EQ(html("a<b>&c", false), HTML_START + "<font color=#000000>a&lt;b&gt;&amp;c" + HTML_END);
}

TEST(GenotypeColouring, HtmlTagsFollowStyleChanges) {
  std::string text = "XY\nZ";
  // The newline has style 0, but no tags are written for it: the blue font stays open across the
  // break, and Z adds just the italic tag.
  std::vector<uint32_t> styles = {genStyleRGB(255, 0, 0) | GENSTYLE_BOLD, genStyleRGB(0, 0, 255), 0,
                                  genStyleRGB(0, 0, 255) | GENSTYLE_ITALIC};
  std::string out = genotypeToHTML(SString(text.c_str()), styles.data(), false).c_str();
  EXPECT_EQ(out, HTML_START + "<b><font color=#ff0000>X</font></b><font color=#0000ff>Y<br>\n<i>Z" + HTML_END);
}

TEST(GenotypeColouring, HtmlShortening) {
  std::string longLine(400, 'X');
  std::string full = html(longLine, false);
  EXPECT_EQ(std::count(full.begin(), full.end(), 'X'), 400);
  std::string cut = html(longLine, true);
  EXPECT_EQ(std::count(cut.begin(), cut.end(), 'X'), 161);
  EXPECT_NE(cut.find(" [etc...]</div>\n"), std::string::npos);

  std::string lines;
  for (int i = 0; i < 10; i++) lines += "X\n";
  std::string shortLines = html(lines, true);
  // Finds the first break here and five more in the loop. Each is five characters long, so sixth +
  // 5 is where the text after the sixth line starts: six of the ten lines are kept.
  size_t sixth = shortLines.find("<br>\n");
  for (int i = 0; i < 5; i++) sixth = shortLines.find("<br>\n", sixth + 1);
  EXPECT_EQ(shortLines.substr(sixth + 5), "</u></b></i></font> [etc...]</div>\n");
}

TEST(GenotypeColouring, LatexEscapesEverySpecialCharacter) {
  std::string preamble =
      "\\usepackage{xcolor}\n% Using \\texttt{} may be beneficial for some genetic encodings, but then you may lose "
      "bold/italic.\n\\noindent \\sloppy";
  EXPECT_EQ(preamble.size(), 136u);
  struct Case {
    char c;
    const char* written;
  };
  // The backslash, caret and tilde need named commands, because a backslash before them would mean
  // something else in LaTeX. The minus, angle brackets and bar are written in math mode.
  const Case cases[] = {
      {'\\', "\\textbackslash{}"}, {'{', "\\{"}, {'}', "\\}"}, {'#', "\\#"}, {'&', "\\&"},
      {'_', "\\_"}, {'^', "\\textasciicircum{}"}, {'~', "\\textasciitilde{}"}, {'$', "\\$"},
      {'%', "\\%"}, {'-', "$-$"}, {'<', "$<$"}, {'>', "$>$"}, {'|', "$|$"}, {'X', "X"},
  };
  for (const Case& c : cases) {
    // Position 1, so that no line break or hskip follows the character.
    std::string out = latex(std::string("X") + c.c);
    EXPECT_EQ(out, preamble + "\\textcolor[rgb]{0,0,0}{X{\\hskip 0pt}" + c.written + "}\n") << c.c;
  }
}

TEST(GenotypeColouring, LatexGroupsFollowStyleChanges) {
  std::string text = "ab\nc";
  // As in HTML, the newline's own style is ignored: the bold group closes after the line break.
  // Colour parts are scaled to 0 to 1, so 255 is written as 1.
  std::vector<uint32_t> styles = {GENSTYLE_BOLD, GENSTYLE_BOLD, 0, genStyleRGB(255, 0, 0) | GENSTYLE_UNDERLINE};
  std::string out = genotypeToLaTeX(SString(text.c_str()), styles.data()).c_str();
  // Skips the preamble; 7 is the length of "\sloppy".
  size_t body = out.find("\\sloppy") + 7;
  EXPECT_EQ(out.substr(body),
            "\\textbf{\\textcolor[rgb]{0,0,0}{a{\\hskip 0pt}b\\\\\n}}\\underline{\\textcolor[rgb]{1,0,0}{c}}\n");
}

}  // namespace

// Flag 8 marks characters in no class of their encoding; neither writer shows it.
TEST(GenotypeColouring, WritersIgnoreFlag8) {
  std::vector<uint32_t> plain = {genStyleRGB(0, 150, 0), 0, GENSTYLE_BOLD};
  std::vector<uint32_t> flagged = plain;
  // Adds the flag to a coloured, a plain and a bold character; a writer comparing whole style
  // values without masking it could emit different tags.
  for (uint32_t& s : flagged) s |= GENSTYLE_UNCLASSIFIED;
  SString text("#@X");
  EXPECT_EQ(genotypeToHTML(text, flagged.data(), false), genotypeToHTML(text, plain.data(), false));
  EXPECT_EQ(genotypeToLaTeX(text, flagged.data()), genotypeToLaTeX(text, plain.data()));
}
