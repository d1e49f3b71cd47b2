// tests/sim/scripts/script_classes_test.cpp - the standard script classes as scripts run by a simulator see them.
#include "sim/simulator/simulator.h"

#include "foundation/value/error_object.h"
#include "foundation/log/log.h"
#include "foundation/param/procedure_signature.h"
#include "foundation/param/simple_abstract_param.h"
#include "tests/script/loopback_http_server.h"
#include "tests/sim/simulator_files.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// count arguments of every kind: 1, "a", null, 1, ...
std::string argumentList(int count) {
  // The values are script source text, so the string entry carries its own quotes. A count of 0
  // gives an empty list, which leaves a bare "()" in the call.
  const char* const values[] = {"1", "\"a\"", "null"};
  std::string list;
  for (int k = 0; k < count; k++) list += std::string(k ? ", " : "") + values[k % 3];
  return list;
}

class ScriptClasses : public SimulatorScripts {
 protected:
  // The message of the Error the statement returns, or "(no error)".
  std::string errorMessage(const char* statement) {
    // The lookup yields null when the statement returns something other than an Error, and that
    // case becomes the "(no error)" text instead of a dereference.
    ExtValue value = eval(statement);
    ErrorObject* error = static_cast<ErrorObject*>(value.getObjectTarget("Error", false));
    return error ? error->message.c_str() : "(no error)";
  }
};

// Every member of every class that scripts reach by its class name, without
// an object (Geno.is_valid, XYZ.x=1, Vector.size, Orient.set(...)): only the
// class procedures ("new" and the like) run; any other member logs an error
// naming it and gives null (or its type's empty value), where it once crashed.
TEST_F(ScriptClasses, EveryMemberReachedThroughItsClassWithoutAnObject) {
  // These counts are checked at the end, so that the test cannot pass just because the loops found
  // nothing to try.
  int classes = 0, members = 0, refused = 0;
  for (const VMObjectRef& entry : simulator->getGlobalCode().getObjects()) {
    auto* description = dynamic_cast<SimpleAbstractParam*>(entry.object);
    if (!description || description->getSelected()) continue;  // an object, not a class
    classes++;
    std::string name = description->getName();
    for (int i = 0; i < description->getPropCount(); i++) {
      const ParamEntry* row = description->getEntry(i);
      std::string member = name + "." + row->id;
      // A type text that begins with 'p' marks a procedure. A row without a type text is handled
      // as a field.
      bool procedure = row->type && row->type[0] == 'p';
      std::vector<std::string> statements;
      if (procedure) {
        // The arguments it declares, and one more, which is dropped.
        int declared = std::max(procedureArgumentCount(row->type), 0);
        // A procedure that declares two arguments is called with (1, "a") and then with (1, "a",
        // null). A negative count is raised to 0 above, so such a procedure is called with no
        // argument and with one.
        statements = {"return " + member + "(" + argumentList(declared) + ");",
                      "return " + member + "(" + argumentList(declared + 1) + ");"};
      } else {
        statements = {"return " + member + ";"};
        // A writable field gets a second statement that assigns and then reads it back, so the
        // path for setting is tried as well as the one for reading. Read-only fields are only
        // read.
        if (!(row->flags & PARAM_READONLY)) statements.push_back(member + " = 1; return " + member + ";");
      }
      for (const std::string& statement : statements) {
        // Each statement gets its own capture, so a message logged for an earlier statement cannot
        // satisfy the check for this one.
        LogCapture caseLog;
        ExtValue result = eval(statement.c_str());
        bool needsObject = false;
        for (const LogCapture::Entry& e : caseLog.entries())
          needsObject |= e.object == "SimpleAbstractParam" && e.level == LOG_ERROR &&
                         e.text.find("'" + member + "' needs an object") != std::string::npos;
        // Class procedures may return anything, so they are checked only for the absence of the
        // "needs an object" error and leave before the test for an empty value.
        if (procedure && row->function.classProcedure) {
          EXPECT_FALSE(needsObject) << statement << "\n" << caseLog.text();
          continue;
        }
        EXPECT_TRUE(needsObject) << statement << "\n" << caseLog.text();
        // Typed fields are read as their type's empty value.
        bool empty = result.getType() == TypeNull || (result.getType() == TypeInt && result.asInt() == 0) ||
                     (result.getType() == TypeObject && result.asObject().isEmpty()) ||
                     (result.getType() == TypeFloat && result.asDouble() == 0) ||
                     (result.getType() == TypeString && result.asString().len() == 0);
        EXPECT_TRUE(empty) << statement << " gives " << result.getString().c_str();
        // This counts statements while members counts table rows: a refused writable field adds
        // two here and one there.
        refused++;
      }
      members++;
    }
  }
  // The classes of the global code, with members of every kind.
  EXPECT_GE(classes, 10);
  // Lower bounds rather than exact numbers let classes and members be added without a change here.
  EXPECT_GE(members, 150);
  EXPECT_GE(refused, 100);
}

TEST_F(ScriptClasses, VectorsAndDictionariesPrintGrowAndReportBadAccess) {
  // Setting index 3 of an empty vector fills indexes 0 to 2 with null. The lastDigit comparator
  // orders by the remainder of 10, so 61, 42, 23, 54, 35, 16 come out by 1, 2, 3, 4, 5, 6. In the
  // hostile case the second, plain sort brings the random order into a known one, so the text
  // shows that the eight original numbers are still there and that no "x" added by the comparator
  // is.
  expectTexts({
      {"return [1,\"a\",2.5];", "[1,a,2.5]"},
      {"var v=[]; v.set(3,7); return v;", "[null,null,null,7]"},
      {"return {\"a\":1};", "{a:1}"},
      {"return \"\"+[1,2,4].avg;", "2.3333333333333335"},
      // Self-containing values; each breaks its cycle afterwards, since counted
      // references alone never free a cycle.
      {"var v=[]; v.add(v); var t=\"\"+v; v.clear(); return t;", "[[...]]"},
      {"var d={}; d[\"x\"]=d; var t=\"\"+d; d.clear(); return t;", "{x:{...}}"},
      {"var v=[16,23,35,42,54,61]; v.sort(function lastDigit); return v;\n"
       "function lastDigit(a,b) { return (a%10)<(b%10); }",
       "[61,42,23,54,35,16]"},
      // A comparator that empties and refills the vector and answers at random.
      {"global g; g=[5,3,1,4,2,6,8,7]; g.sort(function hostile); g.sort(); return g;\n"
       "function hostile(a,b) { g.clear(); g.add(\"x\"); return Math.rnd01<0.5; }",
       "[1,2,3,4,5,6,7,8]"},
  });

  // A bad vector index reads as null, while a missing dictionary key below gives an invalid value.
  // Both also log an error that names the index or the key.
  EXPECT_EQ(eval("var v=[1,2,3]; return v.get(5);").getType(), TypeNull);
  EXPECT_TRUE(log.has("VectorObject", "get", LOG_ERROR, "Invalid index 5 (allowed range is 0..2)")) << log.text();
  EXPECT_TRUE(eval("return {\"a\":1}.get(\"zz\");").isInvalid());
  EXPECT_TRUE(log.has("Dictionary", "get", LOG_ERROR, "Key 'zz' not found")) << log.text();
}

TEST_F(ScriptClasses, SerializedTextsAndTheirErrors) {
  // A "^n" refers back to a container already met, counted from 0 at the outermost one. In [d,d]
  // the vector is 0 and d is 1, so the second d is written as ^1, and reading "[^0]" gives a
  // vector that contains itself. The JSON text has null in place of such a reference.
  expectTexts({
      {"var v=[]; v.add(v); var t=String.serialize(v); v.clear(); return t;", "[^0]"},
      {"var v=[]; v.add(v); var t=String.toJSON(v); v.clear(); return t;", "[null]"},
      {"var v=String.deserialize(\"[^0]\"); var same=v[0]==v; v.clear(); return same;", "1"},
      {"var d={\"a\":1}; return String.serialize([d,d]);", "[{\"a\":1},^1]"},
      {"return typeof(String.deserialize(\"Foo[1]\"));", "null"},
  });
  const TextCase errors[] = {
      {"return String.deserialize(\"[1,]\");", "No element after ',' in Vector"},
      {"return String.deserialize(\"[1 2]\");", "Missing ',' in Vector: '1 2]'"},
      {"return String.deserialize(\"[1,2]x\");", "Extra characters after deserialization"},
  };
  // Deserialization reports its failures through the returned Error object, so the log must be
  // exactly as long after the loop as before it.
  size_t before = log.entries().size();
  for (const TextCase& c : errors)
    EXPECT_NE(errorMessage(c.statement).find(c.expected), std::string::npos) << c.statement;
  EXPECT_EQ(log.entries().size(), before) << "deserialize prints nothing\n" << log.text();
}

TEST_F(ScriptClasses, DeepNestingAndSelfReferenceStayBounded) {
  // Released: a chain far deeper than any native stack could recurse through.
  EXPECT_EQ(text("var v=[]; for (var i=0; i<200000; i++) v=[v]; v=null; return 1;"), "1");
  // The 5000 levels are not all written: the result must contain a null, and an error must be
  // logged. The exact depth of the cut is left open.
  std::string serialized = text("var v=[]; for (var i=0; i<5000; i++) v=[v]; return String.serialize(v);");
  EXPECT_NE(serialized.find("null"), std::string::npos);
  EXPECT_TRUE(log.has("ExtValue", "serialize", LOG_ERROR)) << log.text();
  // Doubling one bracket 18 times gives 262144 open brackets. The expected position 0 means that
  // the message starts with this prefix; a missing prefix would give npos.
  EXPECT_EQ(errorMessage("var s=\"[\"; for (var i=0; i<18; i++) s+=s; return String.deserialize(s);")
                .find("Deserialization failed: "),
            0u);
  // Printing has its own bound on depth, checked apart from serialization because its error comes
  // from the vector's toString.
  EXPECT_GT(text("var v=[]; for (var i=0; i<5000; i++) v=[v]; return \"\"+v;").size(), 0u);
  EXPECT_TRUE(log.has("VectorObject", "toString", LOG_ERROR)) << log.text();
  // Assigning a dictionary to itself must keep its entries. The huge indexes must leave the vector
  // as it was, with one element, and each refusal is looked up in the log below.
  expectTexts({
      {"var d={\"a\":1}; d.assign(d); return d;", "{a:1}"},
      {"var v=[1]; v.set(2000000000,1); return v;", "[1]"},
      {"var v=[1]; v.insert(2000000000,1); return v;", "[1]"},
  });
  EXPECT_TRUE(log.has("VectorObject", "set", LOG_ERROR)) << log.text();
  EXPECT_TRUE(log.has("VectorObject", "insert", LOG_ERROR)) << log.text();
}

TEST_F(ScriptClasses, StringFunctions) {
  // With "---" between two words, split keeps the two empty pieces and split2 drops them. The
  // number 12345 passed to substr is treated as its text, so two characters from position 1 are
  // "23".
  expectTexts({
      {"return String.hash(\"\");", "-2128831035"},
      {"return String.toJSON(5);", "[5]"},
      {"return String.split(\"word1---word2-word3\",\"-\");", "[word1,,,word2,word3]"},
      {"return String.split2(\"word1---word2-word3\",\"-\");", "[word1,word2,word3]"},
      // Both substr forms reach one member: the argument types tell them apart.
      {"return [String.substr(\"abcdef\",3),String.substr(\"abcdef\",3,2),String.substr(12345,1,2)];",
       "[def,de,23]"},
      {"return String.format(\"%d and %s\",[1,\"x\"]);", "1 and x"},
      {"return String.diff(\"thisisatest\",\"testing123testing\");", "[t,[hi,e],s,[,t],i,[sa,ng123],test,[,ing]]"},
  });
  // Parsing is strict: "12.5" is not cut down to 12 but gives 0 together with an error.
  EXPECT_EQ(eval("return String.parseInt(\"12.5\");").getInt(), 0);
  EXPECT_TRUE(log.has("ExtValue", "parseInt", LOG_ERROR, "Could not parse '12.5' (strict)")) << log.text();
}

TEST_F(ScriptClasses, MathFunctionsAndReadOnlyConstants) {
  // The two strings given to Math.max are compared as numbers, since as text "7" would come after
  // "12", and the result is an int. Setting the same seed twice must repeat the same random
  // number.
  expectTexts({
      {"return Math.sigmoid(-31);", "-1.0"},
      {"return Math.max(\"7\",\"12\");", "12"},
      {"return typeof(Math.max(\"7\",\"12\"));", "int"},
      // Divisions by zero inside the C library must not trap.
      {"return Math.log(0)<-1e308;", "1"},
      {"return Math.pow(0,-1)>1e308;", "1"},
      {"Math.seed=5; var a=Math.rnd01; Math.seed=5; return a==Math.rnd01;", "1"},
  });
  // Writing a constant is only a warning, so the value is read again afterwards to show that it
  // did not change.
  eval("Math.pi=3;");
  EXPECT_TRUE(log.has("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field 'Math.pi'")) << log.text();
  EXPECT_EQ(text("return Math.pi;"), "3.141592653589793");
}

TEST_F(ScriptClasses, MessageCatcherHoldsMessagesUntilClosed) {
  size_t before = log.entries().size();
  // The counts add up by severity: there is one error, the warning count of 2 includes that error,
  // and the info count is also 2 because no plain info message was sent.
  EXPECT_EQ(text("var m=MessageCatcher.new(); Simulator.message(\"w1\",1); Simulator.message(\"e1\",2);\n"
                 "var counts=[m.error_count,m.warning_count,m.info_count]; m.close();\n"
                 "Simulator.message(\"after\",1); return counts;"),
            "[1,2,2]");
  EXPECT_FALSE(log.has("Script", "Message", LOG_WARN, "w1")) << log.text();
  EXPECT_FALSE(log.has("Script", "Message", LOG_ERROR, "e1")) << log.text();
  EXPECT_TRUE(log.has("Script", "Message", LOG_WARN, "after")) << log.text();
  // Only "after" may reach the log. The two caught messages must not turn up later, when the
  // catcher is closed.
  EXPECT_EQ(log.entries().size(), before + 1) << log.text();
}

TEST_F(ScriptClasses, GeometryClasses) {
  // The vector (3,4,0) has length 5, so normalize changes it in place to (0.6,0.8,0) and itself
  // returns null. Writing o.x.y and reading the same number as o.xy shows that an axis is a view
  // into the orientation, not a copy.
  expectTexts({
      {"return XYZ.new(1,2,3);", "(1.0,2.0,3.0)"},
      {"return (1,2,3);", "(1.0,2.0,3.0)"},
      {"var v=(3,4,0); var r=v.normalize(); return [typeof(r),v];", "[null,(0.6,0.8,0.0)]"},
      {"return Orient.new().toVector;", "[1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0]"},
      {"var o=Orient.new(); o.rotate3(0.3,-0.5,1.1); var p=(1,-2,5), c=(7,8,-9);\n"
       "var back=o.worldToLocal(o.localToWorld(p,c),c); back.sub(p); return back.length<1e-12;",
       "1"},
      {"var o=Orient.new(); o.x.y=5; return o.xy;", "5.0"},
      // The axis view keeps its orientation alive after the last other reference goes.
      {"var a=Orient.new().x; a.x=5; return a;", "(5.0,0.0,0.0)"},
  });
  // A zero vector has no direction to keep: it becomes the unit x axis, and a warning is logged.
  EXPECT_EQ(text("var v=(0,0,0); v.normalize(); return v;"), "(1.0,0.0,0.0)");
  EXPECT_TRUE(log.has("Pt3D", "normalize()", LOG_WARN, "vector[0,0,0] too small")) << log.text();
}

TEST_F(ScriptClasses, GenoFromTextAndBackThroughAVector) {
  expectTexts({
      {"var g=Geno.newFromString(\"/*4*/X\"); return [g.format,g.rawgenotype,g.genotype];", "[4,X,/*4*/X]"},
      {"var g=Geno.newFrom(\"X\",\"4\",\"name\",\"info\"); var h=Geno.newFromVector(g.toVector);\n"
       "return [h.genotype,h.name,h.info];",
       "[/*4*/X,name,info]"},
      {"var g=Geno.newFromString(\"X\"); return String.deserialize(String.serialize(g)).genotype;", "X"},
      {"var g=Geno.newFromString(\"X\"); var v=String.deserialize(String.serialize([g,g])); return v[0]==v[1];",
       "1"},
  });
  eval("return Geno.newFromString(\"X\").isValid;");
  EXPECT_TRUE(log.has("VMachine", "getObject", LOG_WARN, "'Geno.isValid' is deprecated")) << log.text();
}

TEST_F(ScriptClasses, InterfaceOverAPropertyTable) {
  // The definition has to be on disk before it is loaded. Its type text "d 0 10 5" supplies the
  // minimum 0, maximum 10 and default 5 that are read through the Interface.
  writeExpdef("standard", "function onExpDefLoad() {}\n", "property:\nid:p\nname:P\ntype:d 0 10 5\n\n");
  eval("Simulator.loadexpdef();");
  expectTexts({
      {"var i=Interface.makeFrom(Simulator.expproperties); return [i.getMin(\"p\"),i.getMax(\"p\"),i.getDefault(\"p\")];",
       "[0,10,5]"},
  });
  EXPECT_EQ(eval("return Interface.makeFrom(Simulator.expproperties).get(\"nosuch\");").getType(), TypeNull);
  EXPECT_TRUE(log.has("ParamVMObj", "getIndex", LOG_ERROR, "Member not found: 'ExpProperties.nosuch'"))
      << log.text();
}

TEST_F(ScriptClasses, FilesAreWrittenInsideScriptsOutput) {
  // The content is compared only after close(). The second argument of create is a description,
  // which shows up in parentheses in the log message.
  eval("var f=File.create(\"notes.txt\",\"my notes\"); f.writeString(\"hi\"); f.close();");
  EXPECT_EQ(readFile(tmp / "home/scripts_output/notes.txt"), "hi");
  EXPECT_TRUE(log.has("FileObject", "write", LOG_INFO, "File 'scripts_output/notes.txt' has been saved (my notes)"))
      << log.text();

  // Backslashes are escaped twice, once for C++ and once for the script, so the last name reaches
  // the File class as C:\x, as the message checked below shows.
  for (const char* name : {"a/../b", "/tmp/x", "\\\\x", "C:\\\\x"}) {
    std::string statement = std::string("return File.createDirect(\"") + name + "\",\"d\");";
    EXPECT_EQ(eval(statement.c_str()).getType(), TypeNull) << name;
  }
  EXPECT_TRUE(log.has("FileObject", "adjustPath", LOG_ERROR, "Invalid filename: 'a/../b'")) << log.text();
  EXPECT_TRUE(log.has("FileObject", "adjustPath", LOG_ERROR, "Invalid filename: 'C:\\x'")) << log.text();
  // With a bad name createDirect gives null, but create still returns a File object. Two dots
  // inside a name, as in "a..b", are not a step to the parent directory and are accepted.
  EXPECT_EQ(text("var f=File.create(\"a/../b\",\"d\"); return typeof(f);"), "File");
  EXPECT_EQ(text("return File.createDirect(\"a..b\",\"d\").close();"), "");
  EXPECT_TRUE(std::filesystem::exists(tmp / "home/scripts_output/a..b"));

  // A file made by create cannot be read, and one made from a string cannot be written. Each wrong
  // use logs a warning, and the refused read gives null.
  EXPECT_EQ(eval("return File.create(\"x\",\"d\").readLine();").getType(), TypeNull);
  EXPECT_TRUE(log.has("FileObject", "read", LOG_WARN, "Illegal read attempt")) << log.text();
  eval("File.newFromString(\"abc\").writeString(\"x\");");
  EXPECT_TRUE(log.has("FileObject", "write", LOG_WARN, "Illegal write attempt")) << log.text();
  EXPECT_EQ(eval("return File.getContents(\"no such file\");").getType(), TypeNull);
}

TEST_F(ScriptClasses, CallURLAgainstALoopbackServer) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.started());
  std::string call = "var r=File.callURL(\"" + server.url("/redirect") +
                     "\",null,null); return [r[\"ok\"],r[\"status\"],r[\"content\"],r.size];";
  // The content itself is "hello, world", so its comma is not a separator: the list has four
  // elements, and the last one says that the result dictionary holds four entries.
  EXPECT_EQ(text(call.c_str()), "[1,200,hello, world,4]");
  std::string missing = "var r=File.callURL(\"" + server.url("/missing") +
                        "\",null,null); return [r[\"ok\"],r[\"status\"],r.hasKey(\"content\")];";
  // A failed request has status -1 and no "content" key at all, so scripts can test for the key.
  EXPECT_EQ(text(missing.c_str()), "[0,-1,0]");
  std::string post = "return File.callURL(\"" + server.url("/echo") + "\",\"body\",null)[\"content\"];";
  EXPECT_EQ(text(post.c_str()), "body");
  std::string async = "function done(r) {} return File.callURL(\"" + server.url("/hello") + "\",null,function done);";
  EXPECT_EQ(eval(async.c_str()).getType(), TypeNull);
  EXPECT_TRUE(log.has("FileObject", "callURL", LOG_ERROR, "Asynchronous call not supported")) << log.text();
  // The redirect takes two requests, the missing page one and the echo one. The asynchronous call
  // is refused without sending any, which keeps the total at 4.
  EXPECT_EQ(server.requests().size(), 4u);
}

}  // namespace
