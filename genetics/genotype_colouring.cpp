// genetics/genotype_colouring.cpp - renders a genotype text with its character styles as HTML or LaTeX.
#include "genetics/genotype_colouring.h"

namespace {

// Turns a genotype text and its parallel array of style codes into markup, for HTML or for LaTeX.
// Both renderers walk the text once, skip carriage returns, and emit style markup only where the
// code differs from that of the previously written character, so a run of equal styles shares one
// opening. Line breaks leave the remembered style alone, so a run continues across lines. The
// escape helpers handle each character after its markup is out.
const uint32_t COLOUR_MASK = 0xffffff;
const uint32_t STYLE_BIT_ORDER[] = {GENSTYLE_UNDERLINE, GENSTYLE_BOLD, GENSTYLE_ITALIC};

// Quotes pass through unescaped, which is enough because the text lands in element content and not
// inside an attribute value.
void appendHTMLChar(SString& out, char c) {
  switch (c) {
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '&': out += "&amp;"; break;
    default: out += c;
  }
}

// The empty braces end a command name, so a backslash followed by n becomes \textbackslash{}n and
// the letter is not read as part of the command. Math mode keeps two hyphens from joining into a
// dash.
void appendLaTeXChar(SString& out, char c) {
  switch (c) {
    case '\\': out += "\\textbackslash{}"; break;
    case '{': out += "\\{"; break;
    case '}': out += "\\}"; break;
    case '#': out += "\\#"; break;
    case '&': out += "\\&"; break;
    case '_': out += "\\_"; break;
    case '^': out += "\\textasciicircum{}"; break;
    case '~': out += "\\textasciitilde{}"; break;
    case '$': out += "\\$"; break;
    case '%': out += "\\%"; break;
    case '-': out += "$-$"; break;
    case '<': out += "$<$"; break;
    case '>': out += "$>$"; break;
    case '|': out += "$|$"; break;
    default: out += c;
  }
}

}  // namespace

SString genotypeToHTML(const SString& text, const uint32_t* styles, bool shorten) {
  static const char* const OPEN_TAGS[] = {"<u>", "<b>", "<i>"};
  static const char* const CLOSE_TAGS[] = {"</u>", "</b>", "</i>"};
  SString out(
      "\n<div style=\"background:white;padding:0.2em;font-family:arial,helvetica,sans-serif;font-size:90%\">");
  int lines = 0, chars = 0;
  uint32_t prevColour = 0, prevBits = 0;
  bool fontOpen = false;  // the first written character opens one, even after leading line breaks
  bool abbreviated = false;
  const char* s = text.c_str();
  for (int i = 0; i < text.len(); i++) {
    // Tested before the next character is handled, so a text that ends just at a limit is not
    // marked as cut.
    if (shorten && ((lines == 0 && chars > 160) || lines > 5 || chars > 300)) {
      abbreviated = true;
      break;
    }
    char c = s[i];
    if (c == '\r') continue;
    if (c == '\n') {
      out += "<br>\n";
      lines++;
      continue;
    }
    chars++;
    uint32_t colour = styles[i] & COLOUR_MASK;
    uint32_t bits = styles[i] & ~COLOUR_MASK;
    bool colourChanged = !fontOpen || colour != prevColour;
    if (fontOpen && colour != prevColour) out += "</font>";
    // The XOR leaves only the bits that changed; a bit now set opens its tag, and one now clear
    // closes it. The unclassified flag matches none of the three and writes nothing.
    for (int b = 0; b < 3; b++)
      if ((bits ^ prevBits) & STYLE_BIT_ORDER[b]) out += (bits & STYLE_BIT_ORDER[b]) ? OPEN_TAGS[b] : CLOSE_TAGS[b];
    if (colourChanged) {
      SString font;
      // Red sits in the low byte, so GENSTYLE_DECLARATION, with green 150, gives #009600.
      font.sprintf("<font color=#%02x%02x%02x>", colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
      out += font;
      fontOpen = true;
    }
    appendHTMLChar(out, c);
    // The extra newline splits long source lines only after a space, where HTML collapses both
    // into one blank.
    if (i % 3 == 0 && c == ' ') out += '\n';
    prevColour = colour;
    prevBits = bits;
  }
  out += "</u></b></i></font>";
  if (abbreviated) out += " [etc...]";
  out += "</div>\n";
  return out;
}

SString genotypeToLaTeX(const SString& text, const uint32_t* styles) {
  static const char* const OPEN_COMMANDS[] = {"\\underline{", "\\textbf{", "\\textit{"};
  SString out(
      "\\usepackage{xcolor}\n"
      "% Using \\texttt{} may be beneficial for some genetic encodings, but then you may lose bold/italic.\n"
      "\\noindent \\sloppy");
  uint32_t prevColour = 0, prevBits = 0;
  bool groupOpen = false;  // a \textcolor group is open (closing braces must match what was opened)
  const char* s = text.c_str();
  for (int i = 0; i < text.len(); i++) {
    char c = s[i];
    if (c == '\r') continue;
    if (c == '\n') {
      out += "\\\\\n";
      continue;
    }
    uint32_t colour = styles[i] & COLOUR_MASK;
    uint32_t bits = styles[i] & ~COLOUR_MASK;
    if (!groupOpen || bits != prevBits || colour != prevColour) {
      // Closing braces are all alike, so only their number matters: one for the colour plus one
      // for each style bit in prevBits, the bits that were set when the group was opened.
      if (groupOpen) {
        for (uint32_t bit : STYLE_BIT_ORDER)
          if (prevBits & bit) out += '}';
        out += '}';
      }
      for (int b = 0; b < 3; b++)
        if (bits & STYLE_BIT_ORDER[b]) out += OPEN_COMMANDS[b];
      SString colourCommand;
      // Components are scaled to 0..1 with two significant digits: 64 becomes 0.25 and 150 becomes
      // 0.59.
      colourCommand.sprintf("\\textcolor[rgb]{%.2g,%.2g,%.2g}{", (colour & 255) / 255.0,
                            ((colour >> 8) & 255) / 255.0, ((colour >> 16) & 255) / 255.0);
      out += colourCommand;
      groupOpen = true;
    }
    appendLaTeXChar(out, c);
    if (i % 3 == 0 && c == ' ') out += '\n';
    // Zero-width glue gives TeX a place to break a line inside a long genotype without spaces.
    if (i % 10 == 0) out += "{\\hskip 0pt}";
    prevColour = colour;
    prevBits = bits;
  }
  if (groupOpen) {
    out += '}';
    for (uint32_t bit : STYLE_BIT_ORDER)
      if (prevBits & bit) out += '}';
  }
  out += '\n';
  return out;
}
