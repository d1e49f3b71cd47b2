// tests/cli/class_browser_test.cpp - ClassBrowser search, ranking and the class reference texts.
#include "cli/class_browser.h"

#include "cli/class_reference.h"
#include "cli/simulator_browser.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "script/vm_code.h"
#include "sim/simulator/simulator.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Class table for the tests. The first row holds the class: one group, 12 members, display name
// and class help. Each member row after it has an identifier, a group number, flags, a display
// name, a type string and, at the end, an optional help text. Between them the rows cover each
// type letter the tests need (d, f, s, o, x, p), a read-only and a deprecated member, and help
// with and without a leading html tag. The second width row is deliberate: it repeats an
// identifier under another display name, which the ranking, member count and class text tests
// depend on.
constexpr ParamEntry gadgetTable[] = {
    {"Gadget", 1, 12, "Gadget", "A <b>test</b> class.", 0, nullptr, nullptr, nullptr},
    {"width", 0, 0, "Width", "d 0 2 0 ~Flat surface~Blocks~Height field", 0, nullptr, nullptr, nullptr},
    {"ratio", 0, 0, "Ratio", "f 0 1 0.5", 0, nullptr, nullptr, "<html>one &amp; two<br>three & four"},
    {"label", 0, 0, "Label", "s", 0, nullptr, nullptr, "See http://example.org/x'y and more"},
    {"big", 0, 0, "Big text", "s 1", 0, nullptr, nullptr, nullptr},
    {"owner", 0, 0, "Owner", "o Part", 0, nullptr, nullptr, nullptr},
    {"any", 0, 0, "Anything", "x", 0, nullptr, nullptr, nullptr},
    {"flag", 0, PARAM_READONLY, "Flag", "d 0 1 1", 0, nullptr, nullptr, nullptr},
    {"old", 0, PARAM_DEPRECATED, "Old", "d", 0, nullptr, nullptr, nullptr},
    {"locate", 0, 0, "Locate", "p oXYZ(f x,f y,f z)", 0, nullptr, nullptr, nullptr},
    {"reset", 0, 0, "Reset", "p()", 0, nullptr, nullptr, nullptr},
    {"fire", 0, 0, "Fire", "p", 0, nullptr, nullptr, nullptr},
    {"width", 0, 0, "Width again", "d 0 2 0 ~Flat surface~Blocks~Height field", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 12 in the first row has to agree with the rows that follow, both width rows counted; adding
// or removing a member means changing that number too, or the build stops here.
static_assert(paramFieldCountMatches(gadgetTable));

// A class with two groups. The first row names group 0 (Main) and the class itself (Gadgets), and
// the second row names group 1 (Extra). The count row carries group 1 and so is listed under
// Extra, although it stands first. The gadget row names only two of its six values and has 2, an
// unnamed one, as default. Its identifier also equals the other class's name apart from case, so
// one query finds both.
constexpr ParamEntry gadgetsTable[] = {
    {"Main", 2, 3, "Gadgets", nullptr, 0, nullptr, nullptr, nullptr},
    {"Extra", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"count", 1, 0, "Count of gadgets", "d", 0, nullptr, nullptr, nullptr},
    {"gadget", 0, 0, "Gadget", "d 0 5 2 ~a~b", 0, nullptr, nullptr, nullptr},
    {"add", 0, 0, "Add", "p d(s name)", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The first row's 3 counts the members only; the Extra row is a group heading and is not part of
// it.
static_assert(paramFieldCountMatches(gadgetsTable));

// Workshop (Gadget) > Shed (Gadgets, Gadget again).
class Browser : public ::testing::Test {
 protected:
  // Gadget goes into both contexts so that searches meet the same class twice. The order of the
  // two additions to Shed matters, because the context text lists the definitions in that order.
  Browser() {
    workshop.name = "Workshop";
    shed.name = "Shed";
    workshop.addObject(&gadget);
    shed.addObject(&gadgets);
    shed.addObject(&gadget);
  }
  // Collects the labels of the current results in ranking order, so that one comparison checks
  // both the content and the order.
  std::vector<std::string> labels(ClassBrowser& b) {
    std::vector<std::string> out;
    for (int i = 0; i < b.resultCount(); i++) out.push_back(b.getLabel(i).c_str());
    return out;
  }
  std::string text(ClassBrowser& b, int i) { return b.getText(i).c_str(); }

  // The order of these members matters. Shed takes the address of workshop and the browser that of
  // workshop, so workshop has to be built before them. Destruction runs the other way round: the
  // browser goes first, then the codes, and last the parameter objects registered in them.
  Param gadget{gadgetTable}, gadgets{gadgetsTable};
  VMCode workshop, shed{&workshop};
  ClassBrowser browser{&workshop};
};

using Labels = std::vector<std::string>;

// Each query is checked as a complete ordered list, so a surplus, missing or misplaced result
// fails. The lower-case queries that find Shed and the value name Blocks show that case is
// ignored.
TEST_F(Browser, RankingOrderAndDuplicates) {
  struct Case {
    const char* query;
    Labels labels;
  };
  // For the query a, the seven members with that letter in their identifier come in alphabetical
  // order from add to ratio. After them come count and width, which have it only in their display
  // or value names. Of the two width rows the one shown is "Width again", whose display name holds
  // the letter; for wid, which both identifiers match, the first row is shown.
  const Case cases[] = {
      // The class found in two contexts comes once; the exact name ranks first,
      // a member found through its name only comes last.
      {"Gadget", {"Gadget class", "int Gadgets.gadget\t- Gadget", "Gadgets class", "int Gadgets.count\t- Count of gadgets"}},
      // Identifier matches rank by exactness, then order by identifier; name-only matches last.
      {"wid", {"int Gadget.width\t- Width"}},
      {"a", {"Gadget class", "Gadgets class", "function Gadgets.add(string name)\t- Add",
             "untyped Gadget.any\t- Anything", "int Gadget.flag\t- Flag", "int Gadgets.gadget\t- Gadget",
             "string Gadget.label\t- Label", "function Gadget.locate(float x, float y, float z)\t- Locate",
             "float Gadget.ratio\t- Ratio", "int Gadgets.count\t- Count of gadgets", "int Gadget.width\t- Width again"}},
      {"blocks", {"int Gadget.width\t- Width"}},  // through the value names
      {"shed", {"Shed"}},
      {"nothing at all", {}},
  };
  // The return value of search and the list read back through resultCount are compared separately,
  // so the two have to agree.
  for (const Case& c : cases) {
    EXPECT_EQ(browser.search(SString(c.query)), (int)c.labels.size()) << c.query;
    EXPECT_EQ(labels(browser), c.labels) << c.query;
  }
}

// A dot after a class name splits the query into a class part and a member part; classes and
// contexts then drop out of the results.
TEST_F(Browser, ClassDotMemberListsOnlyMembers) {
  // Gadget is not found here, since its name does not contain the whole class part "Gadgets". With
  // nothing after the dot all three members match and come ordered by identifier.
  EXPECT_EQ(browser.search(SString("Gadgets.")), 3);
  EXPECT_EQ(labels(browser), (Labels{"function Gadgets.add(string name)\t- Add",
                                     "int Gadgets.count\t- Count of gadgets", "int Gadgets.gadget\t- Gadget"}));
  // Both parts match without regard to case and the member part may be just a piece of the
  // identifier: "ol" finds old. The deprecated mark is part of the label.
  EXPECT_EQ(browser.search(SString("gadget.ol")), 1);
  EXPECT_EQ(labels(browser), Labels{"[DEPRECATED] int Gadget.old\t- Old"});
  // The class part matches inside longer names too, so "Gadget." covers Gadgets as well: 12 rows
  // of the first table and 3 of the second make 15. Both width rows stay here, whereas the query
  // wid gives one.
  int n = browser.search(SString("Gadget."));
  EXPECT_EQ(n, 12 + 3) << "every member of both classes, the repeated width with its own name too";
  // The comparison works through the order of the enumerators: MEMBER and the more specific member
  // kinds have to come after class and context. A new result type must be placed with that in
  // mind.
  for (int i = 0; i < n; i++) EXPECT_GE(browser.getType(i), ClassBrowser::MEMBER) << i;
  EXPECT_EQ(browser.search(SString(".width")), 0) << "a leading dot is part of the text";
}

// Checks how the type string of a member turns into a result type and a readable type name. The
// first letter picks the kind, and the numbers after it give minimum, maximum and default.
TEST_F(Browser, TypesAndTypeNames) {
  struct Case {
    const char* query;
    ClassBrowser::ResultType type;
    const char* typeName;
  };
  // For "d 0 5 2 ~a~b" the list runs over the whole range 0 to 5: values 0 and 1 get the names a
  // and b, the rest stay empty, and the default mark lands on the unnamed 2. A range of 0 to 1
  // without names is shown as false/true, with the default written after it. "s 1" differs from
  // "s" only in the word multiline, and "o Part" gives the class name alone.
  const Case cases[] = {
      {"Gadget.width", ClassBrowser::INTEGER_FIELD,
       "int: 0 .. 2\n  * 0 = Flat surface (default)\n  * 1 = Blocks\n  * 2 = Height field"},
      {"Gadgets.gadget", ClassBrowser::INTEGER_FIELD,
       "int: 0 .. 5\n  * 0 = a\n  * 1 = b\n  * 2 =  (default)\n  * 3 = \n  * 4 = \n  * 5 = "},
      {"Gadget.flag", ClassBrowser::INTEGER_FIELD, "int: 0 .. 1 (false/true), default=1"},
      {"Gadget.old", ClassBrowser::INTEGER_FIELD, "int"},
      {"Gadget.ratio", ClassBrowser::FLOAT_FIELD, "float: 0 .. 1, default=0.5"},
      {"Gadget.label", ClassBrowser::STRING_FIELD, "string"},
      {"Gadget.big", ClassBrowser::STRING_FIELD, "multiline string"},
      {"Gadget.owner", ClassBrowser::OBJECT_FIELD, "Part"},
      {"Gadget.any", ClassBrowser::MEMBER, "untyped"},
      {"Gadget.locate", ClassBrowser::FUNCTION, "function"},
      {"Gadget", ClassBrowser::CLASS, "Gadget class"},
      {"Workshop", ClassBrowser::CONTEXT, "code context"},
  };
  // Several queries here have more than one result, for example Gadget with four. Only the best
  // one, at index 0, is examined, so these cases also depend on the exact match ranking first.
  for (const Case& c : cases) {
    ASSERT_GE(browser.search(SString(c.query)), 1) << c.query;
    EXPECT_EQ(browser.getType(0), c.type) << c.query;
    EXPECT_EQ(std::string(browser.getTypeName(0).c_str()), c.typeName) << c.query;
  }
  // This query leaves four results, at indexes 0 to 3, which makes 4 the first index past the end.
  browser.search(SString("Gadget"));
  for (int outside : {-1, 4, 1000}) {
    EXPECT_EQ(browser.getType(outside), ClassBrowser::UNKNOWN);
    EXPECT_EQ(browser.getTypeName(outside), SString("?"));
    EXPECT_EQ(browser.getLabel(outside), SString("?"));
    EXPECT_EQ(browser.getText(outside), SString("?"));
  }
}

// The three procedures in the Gadget table differ in what their type strings tell. "p oXYZ(...)"
// names a result type, "p()" has an argument list but no result, which is said in words, and a
// bare "p" tells nothing about a result, so the text makes no statement about one.
TEST_F(Browser, MemberTexts) {
  struct Case {
    const char* query;
    const char* text;
  };
  // The help of ratio starts with an html tag, so it is converted: the tag goes, &amp; becomes &,
  // the break becomes a line end, and the bare & in "three & four" stays. Members without help
  // still end with the line that holds the display name.
  const Case cases[] = {
      {"Gadget.locate", "function Gadget.locate(float x, float y, float z), returns XYZ\n\n\u25BA Locate \u25C4\n"},
      {"Gadget.reset", "function Gadget.reset(), doesn't return a value\n\n\u25BA Reset \u25C4\n"},
      {"Gadget.fire", "function Gadget.fire()\n\n\u25BA Fire \u25C4\n"},
      {"Gadget.ratio", "float Gadget.ratio: 0 .. 1, default=0.5\n\n\u25BA Ratio \u25C4\none & two\nthree & four"},
      {"Gadget.old", "[DEPRECATED] int Gadget.old\n\n\u25BA Old \u25C4\n"},
      {"Gadgets.add", "function Gadgets.add(string name), returns int\n\n\u25BA Add \u25C4\n"},
  };
  for (const Case& c : cases) {
    // Exactly one result is required, because the text is read from index 0 and a second match
    // could otherwise hide a wrong ranking.
    ASSERT_EQ(browser.search(SString(c.query)), 1) << c.query;
    EXPECT_EQ(text(browser, 0), c.text) << c.query;
  }
}

// With a single group the fields stand under the heading Fields, sorted by identifier, and
// procedures follow under Functions. The header says 12 members while 11 lines follow: it counts
// both width rows, but the list shows the identifier once, with the first row's display name. The
// class help has no leading html tag, so its b tags stay as literal text.
TEST_F(Browser, ClassTextListsGroupsAndSortedMembers) {
  // The indexes used below come from the ranking of this query: 0 is the Gadget class and 2 the
  // Gadgets class, with the member Gadgets.gadget between them.
  browser.search(SString("Gadget"));
  EXPECT_EQ(text(browser, 0),
            "Gadget class, available in: Workshop\n\n"
            "A <b>test</b> class.\n\n"
            "This class has 12 members:\n"
            "=== Fields ===\n"
            " - untyped any\t - Anything\n"
            " - multiline string big\t - Big text\n"
            " - int flag\t - Flag\n"
            " - string label\t - Label\n"
            " - [DEPRECATED] int old\t - Old\n"
            " - Part owner\t - Owner\n"
            " - float ratio\t - Ratio\n"
            " - int width\t - Width\n"
            "=== Functions ===\n"
            " - function fire()\t - Fire\n"
            " - function locate(float x, float y, float z)\t - Locate\n"
            " - function reset()\t - Reset\n");
  // Two groups: each in table order under its own name, procedures apart.
  EXPECT_EQ(text(browser, 2),
            "Gadgets class, available in: Shed\n\n"
            "This class has 3 members:\n"
            "=== Main ===\n"
            " - int gadget\t - Gadget\n"
            "=== Extra ===\n"
            " - int count\t - Count of gadgets\n"
            "=== Functions ===\n"
            " - function add(string name)\t - Add\n");
}

// The two contexts show both directions of the parent link: Shed names the parent it inherits
// from, and Workshop names the child that can use its objects. Gadget is listed under both because
// each context defines it itself.
TEST_F(Browser, ContextText) {
  browser.search(SString("Shed"));
  EXPECT_EQ(text(browser, 0), "Shed - code context. Inherits from:\n - Workshop\n\n\nDefines:\n - Gadgets\n - Gadget\n\n");
  // A new search replaces the earlier results of the same browser, so index 0 now means Workshop.
  browser.search(SString("Workshop"));
  EXPECT_EQ(text(browser, 0),
            "Workshop - code context.\n\nDefines:\n - Gadget\n\nObjects defined here are also available for:\n"
            " - Shed\n");
}

// The same queries go to two browsers that differ only in style, so differences in the text come
// from the format and not from the search.
TEST_F(Browser, PlainAndAnsiForms) {
  ClassBrowser ansi(&workshop);
  ansi.setStyle(DocFormat::ANSI);
  ansi.search(SString("Gadget"));
  browser.search(SString("Gadget"));
  std::string coloured = text(ansi, 0), plain = text(browser, 0);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this header.
  EXPECT_EQ(coloured.rfind("\033[1mGadget\033[0m class\033[2m, available in: Workshop\033[0m\n\n", 0), 0u) << coloured;
  EXPECT_NE(coloured.find("\033[4mFields:\033[0m\n"), std::string::npos);
  // Plain text must not contain a single escape character, since it may go to places that do not
  // interpret them.
  EXPECT_EQ(plain.find('\033'), std::string::npos);
  ansi.search(SString("Gadget.label"));
  EXPECT_EQ(text(ansi, 0), "string Gadget.\033[1mlabel\033[0m\n\n\033[1mLabel\033[0m\nSee \033[4;34mhttp://example.org/x\033[24;0m'y and more");
  browser.search(SString("Gadget.label"));
  EXPECT_EQ(text(browser, 0), "string Gadget.label\n\n\u25BA Label \u25C4\nSee http://example.org/x'y and more");
}

// Two browsers over the same code must not share results, neither when used from C++ nor when one
// of them is driven through its script object.
TEST_F(Browser, EachBrowserKeepsItsOwnResults) {
  ClassBrowser other(&workshop);
  EXPECT_EQ(browser.search(SString("Gadget")), 4);
  EXPECT_EQ(other.search(SString("width")), 1);
  EXPECT_EQ(browser.resultCount(), 4);
  EXPECT_EQ(browser.getLabel(0), SString("Gadget class"));
  // The script objects are bound to their own browser.
  ExtValue argument[1], result;
  argument[0].setString(SString("Shed"));
  // From here on the calls go by property name, the way a script reaches the object. The search
  // for Shed replaces the single width result of the second browser, while the first one keeps its
  // four.
  Param& p = other.getParam();
  EXPECT_STREQ(p.getName(), "ClassBrowser");
  p.call(p.findId("search"), argument, &result);
  EXPECT_EQ(result.getInt(), 1);
  EXPECT_EQ(p.getIntById("resultCount"), 1);
  EXPECT_EQ(browser.resultCount(), 4);
  // The argument changes from the query to the result index 0, and the same value then serves both
  // getText and getType.
  argument[0].setInt(0);
  p.call(p.findId("getText"), argument, &result);
  EXPECT_EQ(result.getString().startsWith("Shed - code context."), true);
  p.call(p.findId("getType"), argument, &result);
  EXPECT_EQ(result.getInt(), ClassBrowser::CONTEXT);
}

// Results can outlive what they refer to. First the class is taken out of its context, then the
// whole context is destroyed; in both cases the old index has to answer like one outside the list
// instead of reaching into an object that is gone.
TEST_F(Browser, ResultsWhoseContextClassOrMemberIsGoneReadAsOutside) {
  auto temporary = std::make_unique<VMCode>(&shed);
  temporary->name = "Temporary";
  // The third argument gives this object its own class name, so Extra is found although its table
  // says Gadget.
  Param extra(gadgetTable, nullptr, "Extra");
  temporary->addObject(&extra);
  ASSERT_EQ(browser.search(SString("Temporary")), 1);
  ASSERT_EQ(browser.search(SString("Extra")), 1);
  temporary->removeObject(&extra);
  EXPECT_EQ(browser.getType(0), ClassBrowser::UNKNOWN);
  EXPECT_EQ(browser.getText(0), SString("?"));
  ASSERT_EQ(browser.search(SString("Temporary")), 1);
  // Destroys the context while the browser still holds a result for it. All four getters are
  // tried, as each has to notice this by itself.
  temporary.reset();
  EXPECT_EQ(browser.getType(0), ClassBrowser::UNKNOWN);
  EXPECT_EQ(browser.getLabel(0), SString("?"));
  EXPECT_EQ(browser.getTypeName(0), SString("?"));
  EXPECT_EQ(browser.getText(0), SString("?"));
}

// Runs help texts through the conversion for plain, HTML and linked output. What happens to tags
// depends on whether the help starts with an html tag: with it, plain output turns tags into
// layout and HTML output keeps them; without it, HTML output escapes them as literal text.
TEST(HelpText, Conversion) {
  DocFormat html;
  html.textMode = DocFormat::HTML;
  DocFormat linked;
  linked.linkFormat = "[%s|%s]";
  DocFormat plain;
  struct Case {
    const DocFormat& set;
    const char* help;
    const char* text;
  };
  // In the first case p and its end tag each give a line end, td a blank, li a line end with a
  // star, and tr a line end. The line end in the source between c and d is dropped, and &x stays
  // because it is no known entity. In the linked cases an address followed by a double quote is
  // left alone, while one followed by < is linked up to that character.
  const Case cases[] = {
      {plain, "<html><p>a</p><td>b<li>c\nd &lt;&gt;&amp;&x<tr>", "\na\n b\n* cd <>&&x\n"},
      {html, "<html><b>kept</b>", "<b>kept</b>"},
      {html, "a\tb\nc<d>", "a&nbsp;&nbsp;&nbsp;&nbsp;b<BR/>\nc&lt;d&gt;"},
      {linked, "at https://a.b/c\"d and http://e.f", "at https://a.b/c\"d and [http://e.f|http://e.f]"},
      {linked, "at https://a.b/c<d https://g", "at [https://a.b/c|https://a.b/c]<d [https://g|https://g]"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(convertHelp(c.set, c.help).c_str()), c.text) << c.help;
  DocFormat other;
  // A text mode that is neither plain nor HTML yields an empty text, even for help that needs no
  // conversion.
  other.textMode = 2;
  EXPECT_EQ(convertHelp(other, "text"), SString());
}

// Uses short made-up formats, so that the result shows which value goes into which slot and how
// the formats nest.
TEST(ReferenceSlots, LinksReadOnlyIdentifiersAndIndexes) {
  DocFormat member;
  member.classLinkFormat = "<%s|%s>";
  member.readOnlyIdFormat = "(%s)";
  member.indexFormat = "#%s %s";
  member.idFormat = "*%s*";
  // The class link gets a lower-case anchor first and then the name as written. The read-only
  // format wraps the class and the identifier together, while the identifier format wraps only the
  // identifier inside it.
  EXPECT_EQ(describeMember(&member, "Gadget", "owner", PARAM_READONLY, nullptr, "o PartX", nullptr, "5"),
            SString("#5 <partx|PartX> (Gadget.*owner*)"));
  // Without a class name, flag and index the matching formats are not applied, and an object type
  // that names no class reads "object".
  EXPECT_EQ(describeMember(&member, nullptr, "thing", 0, nullptr, "o", nullptr), SString("object *thing*"));

  DocFormat classes;
  classes.classHeaderFormat = "%s";
  classes.availabilityFormat = " [%s]";
  classes.contextLinkFormat = "%s=%s";
  classes.contextItemFormat = "+%s";
  Param gadget(gadgetTable);
  // Code without a name is represented by its named children. Their names are joined into one link
  // target, in lower case and without blanks, and are also listed one by one as items.
  VMCode unnamed, first(&unnamed), second(&unnamed);
  first.name = "Alpha Beta";
  second.name = "Gamma";
  EXPECT_EQ(describeClass(classes, gadget, &unnamed), SString("Gadget [alphabetagamma=+Alpha Beta+Gamma]"));
  VMCode lonely;
  // With neither a name nor children the link target is empty and three question marks stand in
  // for the items. The backslashes only escape the question marks and are not part of the text.
  EXPECT_EQ(describeClass(classes, gadget, &lonely), SString("Gadget [=?\?\?]"));
  // Without a context the availability part is left out altogether.
  EXPECT_EQ(describeClass(classes, gadget, nullptr), SString("Gadget"));
}

// An unknown type letter does not stop the description: the member is called "member" and the
// warning names the letter and where it occurred.
TEST(HelpText, UnknownTypeLetterWarnsOnStandardError) {
  testing::internal::CaptureStderr();
  SString line = describeMember(&DocFormat::typeName(), "Thing", "odd", 0, nullptr, "q", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: unknown property type: 'q' in Thing.odd\n");
  EXPECT_EQ(line, SString("member Thing.odd"));
  testing::internal::CaptureStderr();
  // Format, class name and identifier may all be null; the warning then shows question marks for
  // the two names.
  describeMember(nullptr, nullptr, nullptr, 0, nullptr, "?", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: unknown property type: '?' in ???.???\n");
}

// The range spans 4294967296 values, so listing each would exhaust memory; the limit proves that
// the list is cut short. The first line has an empty name in spite of ~a, which shows that value
// names are not counted from the minimum.
TEST(HelpText, HugeEnumerationRangesAreCut) {
  SString text = describeMember(&DocFormat::typeName(), nullptr, nullptr, 0, nullptr,
                                "d -2147483648 2147483647 ~a", nullptr);
  EXPECT_LT(text.len(), 20000);
  EXPECT_TRUE(text.startsWith("int: -2147483648 .. 2147483647\n  * -2147483648 = \n"));
}

// The program's own reference, as the console shows it without colour.
class SimulatorReference : public ::testing::Test {
 protected:
  void SetUp() override { simulator.init(); }
  Simulator simulator;
};

// Checks one real property from search to finished text. The help is taken from the world's own
// table, so rewording it does not break the test, but it has to stay free of anything the plain
// conversion would change.
TEST_F(SimulatorReference, WorldSizeIsFoundOnceWithItsPlainText) {
  auto browser = makeSimulatorBrowser(simulator, DocFormat::PLAIN);
  ASSERT_EQ(browser->search(SString("wrldsiz")), 1);
  EXPECT_EQ(browser->getType(0), ClassBrowser::FLOAT_FIELD);
  ParamInterface& world = simulator.getWorld().getParam();
  std::string expected = std::string("float World.wrldsiz: 10 .. 10000, default=20.0\n\n\u25BA Size \u25C4\n") +
                         world.getHelp(world.findId("wrldsiz"));
  EXPECT_EQ(std::string(browser->getText(0).c_str()), expected);
}

TEST_F(SimulatorReference, CreatureDotListsOnlyMembers) {
  auto browser = makeSimulatorBrowser(simulator, DocFormat::PLAIN);
  int n = browser->search(SString("Creature."));
  // Makes sure that the loop below really checks something; with no results it would pass without
  // a single comparison.
  ASSERT_GT(n, 20);
  for (int i = 0; i < n; i++) EXPECT_GE(browser->getType(i), ClassBrowser::MEMBER) << browser->getLabel(i).c_str();
  // Valid indexes end at n - 1, so n itself is already outside, as is -1.
  EXPECT_EQ(browser->getType(n), ClassBrowser::UNKNOWN);
  EXPECT_EQ(browser->getText(n), SString("?"));
  EXPECT_EQ(browser->getLabel(-1), SString("?"));
}

}  // namespace
