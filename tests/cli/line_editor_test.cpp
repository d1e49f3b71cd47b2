// tests/cli/line_editor_test.cpp - the line editor's keys, history recall and tab completion over a fake terminal.
#include "cli/line_editor.h"

#include "cli/line_history.h"
#include "tests/cli/fake_terminal.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The byte sequences a terminal sends for these keys. The first four end in a letter, the others
// in a number and ~, so the editor has to read them to different lengths.
const std::string UP = "\033[A", DOWN = "\033[B", RIGHT = "\033[C", LEFT = "\033[D", HOME = "\033[1~",
                  END = "\033[4~", DEL = "\033[3~";

// What one readLine call gave: whether a line was finished, its text and everything sent to the
// terminal.
struct Read {
  bool ok;
  std::string line;
  std::string output;  // after the prompt
};

// Runs the editor over a fixed key string with a new terminal each time. The history belongs to
// the caller and can serve several calls. The two characters of the prompt are checked and cut
// off, so the expected outputs start with the first key.
Read readOne(const std::string& keys, LineHistory& history, LineEditor::Completion completion = nullptr) {
  FakeTerminal terminal(keys);
  LineEditor editor(terminal, history);
  if (completion)
    editor.setCompletion(completion);
  SString line;
  bool ok = editor.readLine(SString("> "), line);
  EXPECT_EQ(terminal.output.compare(0, 2, "> "), 0) << "the prompt comes first";
  return Read{ok, line.c_str(), terminal.output.substr(2)};
}

// For cases that need no recall: each call starts with an empty history.
Read readOne(const std::string& keys) {
  LineHistory history;
  return readOne(keys, history);
}

// Compares the finished line and the exact bytes written, since a wrong cursor movement would
// leave the line correct but the screen wrong.
TEST(LineEditor, EditingKeys) {
  struct Case {
    std::string keys, line, output;
    const char* note;
  };
  // After "ac" and a step left, typing b writes "bc" and moves back one column, so the cursor
  // stands behind the b. Deleting in the middle writes the rest and a blank over the old last
  // character, then moves back over both: "c " and two columns. The end key moves right by writing
  // the rest again, and a second home at column 0 writes nothing.
  const Case cases[] = {
      {"ab\n", "ab", "ab\n", "typing echoes"},
      {"ac" + LEFT + "b\n", "abc", "ac\033[Db" "c\033[1D\n", "inserting in the middle redraws the rest"},
      {"ab\x7f\n", "a", "ab\033[D \033[D\n", "backspace at the end"},
      {"abc" + LEFT + "\b\n", "ac", "abc\033[D\033[Dc \033[2D\n", "backspace in the middle"},
      {"\b\n", "", "\a\n", "backspace at column 0 rings"},
      {"a" + RIGHT + LEFT + LEFT + "\n", "a", "a\a\033[D\a\n", "cursor keys ring at both ends"},
      {"abc" + HOME + HOME + "x" + END + "y\n", "xabcy", "abc\033[3Dxabc\033[3Dabcy\n", "home and end"},
      {"abc" + HOME + DEL + "\n", "bc", "abc\033[3Dbc \033[3D\n", "delete under the cursor"},
      {"ab" + DEL + "\n", "ab", "ab\a\n", "delete at the end rings and inserts no ~"},
      {"\033[Z~\n", "~", "~\n", "an unknown sequence is dropped, the ~ after it typed"},
      {"\033xa\n", "a", "a\n", "escape and another byte are both dropped"},
      {"a\x01\x80\xff\r\n", "a", "a\n", "other control bytes and bytes above 127 are ignored"},
  };
  for (const Case& c : cases) {
    Read r = readOne(c.keys);
    EXPECT_TRUE(r.ok) << c.note;
    EXPECT_EQ(r.line, c.line) << c.note;
    EXPECT_EQ(r.output, c.output) << c.note;
  }
}

TEST(LineEditor, EndOfInputWhateverTheLineHolds) {
  // Control-D, byte 0x1c and a key string that runs out all end the input, the last also in the
  // middle of an escape sequence. Text already typed does not turn this into a finished line.
  for (std::string keys : {"text\x04", "text\x1c", "text", "text\033", "text\033[", "text\033[3"}) {
    Read r = readOne(keys);
    EXPECT_FALSE(r.ok) << keys;
  }
}

TEST(LineEditor, TheLineStopsAt999CharactersWithTheBell) {
  // The limit is 999 characters, so the last of the 1000 is refused with the bell while the line
  // itself can still be finished.
  Read r = readOne(std::string(1000, 'x') + "\n");
  EXPECT_EQ(r.line, std::string(999, 'x'));
  EXPECT_EQ(r.output, std::string(999, 'x') + "\a\n");
  // Full in the middle too: nothing moves.
  r = readOne(std::string(999, 'x') + HOME + "y\n");
  EXPECT_EQ(r.line, std::string(999, 'x'));
}

TEST(LineHistory, RepeatsAndEmptyLinesAreNotKeptTheOldestGoesAtFifty) {
  LineHistory history;
  // Only a direct repeat is dropped: the second a goes, but the a after b is kept, leaving a, b,
  // a. Index 0 is the oldest entry.
  for (const char* line : {"a", "a", "", "b", "a"}) history.add(SString(line));
  ASSERT_EQ(history.size(), 3);
  EXPECT_EQ(history.get(0), SString("a"));
  EXPECT_EQ(history.get(2), SString("a"));
  // Three entries and 60 more make 63; the newest 50 are the numbers 10 to 59.
  for (int i = 0; i < 60; i++) history.add(SString::valueOf(i));
  EXPECT_EQ(history.size(), 50);
  EXPECT_EQ(history.get(0), SString("10"));
  history.add(SString());  // still drops the oldest
  EXPECT_EQ(history.size(), 49);
  EXPECT_EQ(history.get(0), SString("11"));
}

// Recall goes round in a circle with an empty line between the oldest and the newest entry. With
// two entries, three steps up reach that empty line and a fourth starts over with the newest.
TEST(LineEditor, HistoryRecall) {
  LineHistory history;
  history.add(SString("first"));
  history.add(SString("second"));
  struct Case {
    std::string keys, line;
  };
  const Case cases[] = {
      {UP + "\n", "second"},
      {UP + UP + "\n", "first"},
      {UP + UP + UP + "\n", ""},              // past the oldest: empty
      {UP + UP + UP + UP + "\n", "second"},   // then on from the newest
      {DOWN + "\n", ""},                      // past the newest: empty
      {DOWN + DOWN + "\n", "first"},          // then on from the oldest
      {UP + UP + DOWN + "\n", "second"},
      {UP + "!\n", "second!"},                // the cursor is at the end
  };
  // All cases share one history, which works because reading a line does not add it; storing lines
  // is left to the caller.
  for (const Case& c : cases) EXPECT_EQ(readOne(c.keys, history).line, c.line) << c.keys;
  // There is no line end in these keys, so only the output counts: each recall returns to the
  // first column, clears the row and writes the prompt and entry anew.
  Read r = readOne(UP + LEFT + UP, history);
  EXPECT_EQ(r.output, "\r\033[2K> second\033[D\r\033[2K> first");
  LineHistory empty;
  // Even without entries the up key leads to the empty line, so text already typed is lost.
  r = readOne("abc" + UP + "\n", empty);
  EXPECT_EQ(r.line, "");
  EXPECT_EQ(r.output, "abc\r\033[2K> \n");
}

// Completion that offers the given names for every word starting with "Sim"
// (in reverse order, so the editor must sort them) and records the words asked for.
struct Offers {
  std::vector<std::string> words;
  // The returned function copies the names but keeps a pointer to this object for recording words,
  // so the object has to outlive it.
  LineEditor::Completion completion(std::vector<std::string> names) {
    return [this, names](const SString& word, std::vector<SString>& candidates) {
      words.push_back(word.c_str());
      for (auto n = names.rbegin(); n != names.rend(); ++n)
        if (n->compare(0, word.len(), word.c_str()) == 0)
          candidates.push_back(SString(n->c_str()));
    };
  }
};

TEST(LineEditor, TabCyclesThroughTheSortedCandidatesWithTheCursorAfterTheCommonPart) {
  LineHistory history;
  Offers offers;
  auto complete = offers.completion({"Simulator", "SimulatorEvents"});
  Read r = readOne("Simu\t", history, complete);
  EXPECT_EQ(r.output, "Simu\r\033[2K> Simulator");
  r = readOne("Simu\t\t", history, complete);
  // After the second candidate the cursor goes back six columns, the length of "Events", to stand
  // behind the common part "Simulator".
  EXPECT_EQ(r.output, "Simu\r\033[2K> Simulator\r\033[2K> SimulatorEvents\033[6D");
  r = readOne("Simu\t\t\t\n", history, complete);
  EXPECT_EQ(r.line, "Simulator");
  r = readOne("Simu\t\t.\n", history, complete);
  EXPECT_EQ(r.line, "Simulator.Events") << "typing goes in after the common part";
  // A key between the tabs starts over with the word as it now is.
  offers.words.clear();
  // The second tab only moves on to the next candidate and asks for nothing. The left key ends the
  // cycle with the cursor behind "Simulato", so the third tab asks for that word, drops the text
  // after it and completes it to "Simulator". The "x " in front is not part of the word.
  r = readOne("x Simu\t\t" + LEFT + "\t\n", history, complete);
  EXPECT_EQ(offers.words, (std::vector<std::string>{"Simu", "Simulato"}));
  EXPECT_EQ(r.line, "x Simulator");
}

TEST(LineEditor, TabCutsTheLineAtTheCursorAndRingsWithoutCandidates) {
  LineHistory history;
  Offers offers;
  auto complete = offers.completion({"Simulator"});
  // Five steps left from the end of "Sim rest" put the cursor behind "Sim"; the tab drops " rest"
  // and completes what is left.
  Read r = readOne("Sim rest" + LEFT + LEFT + LEFT + LEFT + LEFT + "\t\n", history, complete);
  EXPECT_EQ(r.line, "Simulator");
  // No name starts with y, so nothing is inserted and the bell rings, but the text behind the
  // cursor is cut off all the same.
  r = readOne("zz yy" + LEFT + "\t\n", history, complete);
  EXPECT_EQ(offers.words.back(), "y");
  EXPECT_EQ(r.line, "zz y");
  EXPECT_EQ(r.output, "zz yy\033[D\r\033[2K> zz y\a\n");
  // Without a completion tab does nothing at all.
  r = readOne("ab\tc\n", history);
  EXPECT_EQ(r.output, "abc\n");
  // A candidate that would make the line too long is not offered.
  auto huge = offers.completion({"Sim" + std::string(1000, 'x')});
  // The candidate has 1003 characters, more than the 999 a line can hold, so the typed word stays
  // as it is.
  r = readOne("Sim\t\n", history, huge);
  EXPECT_EQ(r.line, "Sim");
}

}  // namespace
