// tests/zylos/zylos_server_test.cpp - the zylos network server run as a program, with test clients on 127.0.0.1.
#include "tests/line_client.h"
#include "tests/program_runner.h"
#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A home, a resources directory with a quiet standard experiment definition,
// and a fresh port for each test.
class ZylosServer : public ::testing::Test {
 protected:
  ZylosServer() {
    temp.write("res/scripts/standard.expdef", "expdef:\nname:Quiet\ncode:\n");
    std::filesystem::create_directories(temp / "user");
  }
  void writeNetIni(const std::string& text) { temp.write("res/net.ini", text); }

  ProgramRun programRun(const std::vector<std::string>& arguments) {
    ProgramRun r;
    r.argv = {ZYLOS_PATH, "-d" + (temp / "home"), "-D" + (temp / "res")};
    r.argv.insert(r.argv.end(), arguments.begin(), arguments.end());
    r.outputDir = temp.path();
    r.home = temp / "user";
    return r;
  }
  std::string portOption() const { return "-p" + std::to_string(port); }
  std::string listeningLine() const {
    return "Zylotica server 5.0rc22 listening on port " + std::to_string(port) + "\n";
  }
  // The server in the background, once it listens; arguments after the mode and port.
  std::unique_ptr<BackgroundProgram> startServer(const std::string& mode, std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), {"-Q", mode, portOption()});
    auto server = std::make_unique<BackgroundProgram>(programRun(arguments));
    EXPECT_TRUE(server->waitForOutput(listeningLine())) << server->stdoutText() << server->stderrText();
    return server;
  }

  TempDir temp;
  int port = freeLoopbackPort();
};

const char* const compileError =
    "[ERROR] ZyloScriptCompiler.compile: compile error in command-line input near line 1: undefined variable 'this'";

// Receives lines until the text holds `part` (true), or nothing more comes within the time-out.
bool readUntilContains(LineClient& client, std::string& text, const std::string& part, int timeoutMs = 30000) {
  while (!contains(text, part)) {
    std::string more = client.readLines(1, timeoutMs);
    if (more.empty()) return false;
    text += more;
  }
  return true;
}

TEST_F(ZylosServer, ArgumentsRunAfterTheListeningLine) {
  ProgramOutput r = runProgram(programRun({"-N", portOption(), "-i", "CLI.println(\"arg\");", "-q"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, listeningLine() + "arg\n")) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST_F(ZylosServer, LinesRunWhenTheirLineFeedArrives) {
  auto server = startServer("-N", {"-i"});
  LineClient client, other;
  ASSERT_TRUE(client.connectTo(port));
  ASSERT_TRUE(client.sendText("CLI.println(\"hi\");\n"));
  EXPECT_EQ(client.readLines(1), "hi\n");
  ASSERT_TRUE(client.sendText("CLI.println(\"crlf\");\r\nCLI.print(\"a\"); CLI.print(\"b\\n\");\r\n"));
  EXPECT_EQ(client.readLines(2), "crlf\nab\n");
  // The other client's answer shows the server has been through the partial line.
  ASSERT_TRUE(client.sendText("CLI.println(\"par"));
  ASSERT_TRUE(other.connectTo(port));
  ASSERT_TRUE(other.sendText("CLI.println(\"other\");\n"));
  EXPECT_EQ(other.readLines(1), "other\n");
  EXPECT_FALSE(client.hasPendingInput());
  ASSERT_TRUE(client.sendText("tial\");\n"));
  EXPECT_EQ(client.readLines(1), "partial\n");
  // A bad line is logged on the server, and its client sees the error too.
  ASSERT_TRUE(client.sendText("this is not a script;\nCLI.println(\"after\");\n"));
  EXPECT_EQ(client.readLines(2), std::string(compileError) + "\nafter\n");

  EXPECT_EQ(server->occurrences("new client @ 0x"), 2u) << server->stdoutText();
  client.disconnect();
  other.disconnect();
  EXPECT_EQ(server->waitForExit(), 0);
  EXPECT_EQ(server->occurrences("kill client @ 0x"), 2u) << server->stdoutText();
}

TEST_F(ZylosServer, WithoutCapitalNTheServerKeepsServing) {
  auto server = startServer("-n", {"-i"});
  for (size_t round = 1; round <= 2; round++) {
    LineClient client;
    ASSERT_TRUE(client.connectTo(port));
    ASSERT_TRUE(client.sendText("CLI.println(" + std::to_string(round) + ");\n"));
    EXPECT_EQ(client.readLines(1), std::to_string(round) + "\n");
    client.disconnect();
    EXPECT_TRUE(server->waitForOutput("kill client @ 0x", round)) << server->stdoutText();
  }
  EXPECT_EQ(server->waitForExit(200), -1) << "the server ended after its last client";
}

// The closing side's end of a connection lingers in TIME_WAIT for a minute;
// a restarted server still gets its port.
TEST_F(ZylosServer, ARestartedServerListensOnItsPortAtOnce) {
  enum Ending { CLIENT_QUITS, SERVER_STOPS_UNDER_A_CLIENT };
  for (Ending ending : {CLIENT_QUITS, SERVER_STOPS_UNDER_A_CLIENT}) {
    SCOPED_TRACE(ending == CLIENT_QUITS ? "the server closes a quitting client" : "SIGTERM with a client connected");
    // Each run's output must not be mistaken for an earlier one's.
    std::filesystem::remove(temp / "stdout.txt");
    auto server = startServer(ending == CLIENT_QUITS ? "-N" : "-n", {"-i"});
    LineClient client;
    ASSERT_TRUE(client.connectTo(port));
    ASSERT_TRUE(client.sendText("CLI.println(\"one\");\n"));
    EXPECT_EQ(client.readLines(1), "one\n");
    if (ending == CLIENT_QUITS) {
      ASSERT_TRUE(client.sendText("CLI.quit();\n"));
      std::string rest;
      EXPECT_TRUE(client.readUntilClosed(rest));
      EXPECT_EQ(server->waitForExit(), 0);
    } else {
      server->sendSignal(SIGTERM);
      EXPECT_EQ(server->waitForExit(), 128 + SIGTERM);
    }
    client.disconnect();
    std::filesystem::remove(temp / "stdout.txt");
    auto again = startServer("-N", {"-i"});
    EXPECT_EQ(again->stderrText(), "");
    LineClient next;
    ASSERT_TRUE(next.connectTo(port));
    ASSERT_TRUE(next.sendText("CLI.println(\"two\");\n"));
    EXPECT_EQ(next.readLines(1), "two\n");
    next.disconnect();
    EXPECT_EQ(again->waitForExit(), 0);
  }
}

TEST_F(ZylosServer, APortInUseEndsWithStatusOne) {
  int blocker = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons((uint16_t)port);
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(blocker, (sockaddr*)&where, sizeof where), 0);
  ASSERT_EQ(listen(blocker, 1), 0);
  ProgramOutput r = runProgram(programRun({"-Q", "-N", portOption(), "-i", "CLI.println(\"never\");"}));
  close(blocker);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "server initialization failed: Address already in use\n");
  EXPECT_FALSE(contains(r.out, "listening") || contains(r.out, "never")) << r.out;
  // An address that is not one is refused the same way.
  r = runProgram(programRun({"-Q", "-N", portOption(), "-lnowhere", "-i", "-q"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "server initialization failed: ")) << r.err;
}

TEST_F(ZylosServer, InitGreetsAndQuitClosesAfterTheOutput) {
  writeNetIni("function init() { CLI.println(\"welcome\"); CLI.addMacro(\"bye\", 0, \"CLI.quit();\", \"\"); }\n");
  auto server = startServer("-N");
  LineClient client;
  ASSERT_TRUE(client.connectTo(port));
  EXPECT_EQ(client.readLines(1), "welcome\n");
  // The rest of the line still runs; the connection closes once its output is out.
  ASSERT_TRUE(client.sendText("CLI.println(\"last\"); CLI.quit(); CLI.println(\"still\");\n"));
  std::string text;
  EXPECT_TRUE(client.readUntilClosed(text));
  EXPECT_EQ(text, "last\nstill\n");
  EXPECT_EQ(server->waitForExit(), 0);
}

TEST_F(ZylosServer, AMegabyteReachesASlowReaderWhole) {
  auto server = startServer("-N", {"-i"});
  LineClient client;
  ASSERT_TRUE(client.connectTo(port, 4096));
  const int lines = 16384;  // 64 bytes each with the line feed
  ASSERT_TRUE(client.sendText("var i; for (i = 0; i < " + std::to_string(lines) +
                              "; i++) CLI.println(String.format(\"%05d\", i) + "
                              "\"-abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcde\");\n"));
  std::string text = client.readLines(lines, 60000);
  ASSERT_EQ(text.size(), (size_t)lines * 64);
  for (int i = 0; i < lines; i++) {
    char number[8];
    snprintf(number, sizeof number, "%05d", i);
    ASSERT_EQ(text.compare((size_t)i * 64, 5, number), 0) << i;
    ASSERT_EQ(text[(size_t)i * 64 + 63], '\n') << i;
  }
}

TEST_F(ZylosServer, AClientPastACapIsDropped) {
  auto server = startServer("-n", {"-i"});
  LineClient longLine, reader;
  ASSERT_TRUE(longLine.connectTo(port));
  longLine.sendText(std::string(5 << 20, 'x'));  // no line feed: one ever-growing line
  std::string ignored;
  EXPECT_TRUE(longLine.readUntilClosed(ignored, 120000));  // 5 MB through the sanitizers on a busy machine
  // A peer that never reads while its lines print 40 MB; it also hears the
  // log line about its own drop.
  LineClient deaf;
  ASSERT_TRUE(deaf.connectTo(port, 4096));
  ASSERT_TRUE(deaf.sendText("EventReceiver.add(SimulatorEvents.msg); var s = \"x\"; var i; for (i = 0; i < 20; i++) s = s + s; "
                            "for (i = 0; i < 40; i++) CLI.println(s);\n"));
  EXPECT_TRUE(server->waitForOutput("[ERROR] Client.writePending:")) << server->stdoutText();
  EXPECT_TRUE(server->waitForOutput("kill client @ 0x", 2)) << server->stdoutText();
  // The others are served on.
  ASSERT_TRUE(reader.connectTo(port));
  ASSERT_TRUE(reader.sendText("CLI.println(\"still here\");\n"));
  EXPECT_EQ(reader.readLines(1), "still here\n");
  EXPECT_TRUE(server->waitForOutput("[ERROR] Client.readInput:")) << server->stdoutText();
}

// The limit set on the looping line binds that line (the default is a minute).
TEST_F(ZylosServer, AnEndlessCommandStopsAtItsLimitWhileTheOthersAreServed) {
  auto server = startServer("-n", {"-i"});
  LineClient looping, other;
  ASSERT_TRUE(looping.connectTo(port));
  ASSERT_TRUE(other.connectTo(port));
  ASSERT_TRUE(looping.sendText("EventReceiver.add(SimulatorEvents.msg); Server.cmd_time_limit = 10; "
                               "CLI.println(\"looping\"); while (1) {}\n"));
  EXPECT_EQ(looping.readLines(1), "looping\n");
  ASSERT_TRUE(other.sendText("CLI.println(\"served\");\n"));
  EXPECT_EQ(other.readLines(1, 30000), "served\n");
  EXPECT_FALSE(looping.hasPendingInput()) << "the loop ended before the other client was served";
  std::string block;
  EXPECT_TRUE(looping.readUntilEnding(block, "eof\n", 40000)) << block;
  EXPECT_TRUE(contains(block, "\nclass:ZylosClient\nfunc:processInput\n")) << block;
  EXPECT_TRUE(contains(block, "Timeout: 00:10.000 (Server.cmd_time_limit) for client 127.0.0.1")) << block;
  EXPECT_TRUE(contains(block, "\nlevel:2\n")) << block;
  // The next line of the client runs, and SIGTERM ends the server during it,
  // long before that line's limit.
  ASSERT_TRUE(looping.sendText("Server.cmd_time_limit = 600; CLI.println(\"again\"); while (1) {}\n"));
  EXPECT_EQ(looping.readLines(1), "again\n");
  server->sendSignal(SIGTERM);
  EXPECT_EQ(server->waitForExit(60000), 128 + SIGTERM);
}

// A client sees the warnings and errors of its own lines, not those of
// another client's; information stays in events; a client whose receiver
// gets every message sees them there once, not twice.
TEST_F(ZylosServer, AClientSeesTheWarningsAndErrorsOfItsOwnLines) {
  auto server = startServer("-N", {"-i"});
  LineClient client, other, linked;
  ASSERT_TRUE(client.connectTo(port));
  ASSERT_TRUE(other.connectTo(port));
  ASSERT_TRUE(linked.connectTo(port));
  ASSERT_TRUE(client.sendText("this is not a script;\nSimulator.print(\"info\"); "
                              "Simulator.message(\"careful\\nsecond\", 1); "
                              "CLI.print(\"a\"); var z = 0; z = z + \"x\"; CLI.println(\"b\");\n"));
  std::string text = client.readLines(6);
  EXPECT_EQ(text, std::string(compileError) +
                      "\n[WARN] Script.Message: careful\n[WARN] Script.Message: ...second\na\n"
                      "[ERROR] ExtValue.add: Can't add string \"x\" to int '0'\nb\n");
  ASSERT_TRUE(other.sendText("CLI.println(\"quiet\");\n"));
  EXPECT_EQ(other.readLines(1), "quiet\n");
  text.clear();
  ASSERT_TRUE(linked.sendText("EventReceiver.add(SimulatorEvents.msg); Simulator.message(\"once\", 2); CLI.println(\"done\");\n"));
  EXPECT_TRUE(linked.readUntilEnding(text, "done\n")) << text;
  EXPECT_TRUE(contains(text, "\nmessage:once\nlevel:2\n")) << text;
  EXPECT_FALSE(contains(text, "[ERROR]")) << text;
  EXPECT_TRUE(server->waitForOutput("[ERROR] Script.Message: once")) << server->stdoutText();
}

// The shipped net.ini gives a client the console's macros: go N steps in the
// line (and stops at most of the time limit, the simulation stopped), run
// starts the simulation, which the server then steps between the lines.
TEST_F(ZylosServer, TheShippedNetIniGivesClientsTheConsoleMacros) {
  writeNetIni(readWholeFile(std::filesystem::path(ZYLOS_PATH).parent_path() / "data/net.ini"));
  auto server = startServer("-N");
  LineClient client, watcher;
  ASSERT_TRUE(client.connectTo(port));
  ASSERT_TRUE(watcher.connectTo(port));
  std::string text;
  ASSERT_TRUE(client.sendText("macros\n"));
  ASSERT_TRUE(client.readUntilEnding(text, "close the connection\n")) << text;
  for (const char* macro : {"go [1] ", "\nrun ", "\nmacros ", "\nquit "}) EXPECT_TRUE(contains(text, macro)) << text;
  const std::string state = "CLI.println(\"\" + Simulator.stepNumber + \" \" + Simulator.running);\n";
  ASSERT_TRUE(client.sendText("go 5\n" + state));
  EXPECT_EQ(client.readLines(1), "5 0\n");
  ASSERT_TRUE(client.sendText("run\nCLI.println(Simulator.running);\n"));
  EXPECT_EQ(client.readLines(1), "1\n");
  std::string steps;
  for (int i = 0; i < 200 && steps.rfind("1000", 0) != 0; i++) {
    ASSERT_TRUE(watcher.sendText("CLI.println(Simulator.stepNumber > 1000 ? \"1000\" : \"fewer\");\n"));
    steps = watcher.readLines(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(steps, "1000\n") << "the server steps the simulation between the lines";
  ASSERT_TRUE(client.sendText("Simulator.stop(); CLI.println(Simulator.running);\n"));
  EXPECT_EQ(client.readLines(1), "0\n");
  text.clear();
  ASSERT_TRUE(client.sendText("Server.cmd_time_limit = 1;\ngo 2000000000\nServer.cmd_time_limit = 60; CLI.println(Simulator.running);\n"));
  ASSERT_TRUE(readUntilContains(client, text, "\n0\n")) << text;
  EXPECT_EQ(text.rfind("[WARN] Script.Message: go: stopped after ", 0), 0u) << text;
  EXPECT_FALSE(contains(text, "Timeout")) << text;
  ASSERT_TRUE(client.sendText("quit\n"));
  EXPECT_TRUE(client.readUntilClosed(text));
}

// A sleep, and a limit of the VM set on the line itself, end at their limits
// while the other clients are served (the other client's answer comes while
// the long line still runs: its error has not come yet); a loop inside a
// script that a native call runs (Simulator.eval) ends at the client's limit
// too, the others served once it ended. The limits are wide for a loaded machine.
TEST_F(ZylosServer, LongCommandsEndAtTheirLimits) {
  struct Case {
    const char* note;
    const char* line;
    const char* error;
    bool othersServedMeanwhile;
  };
  const Case cases[] = {
      {"a sleep", "Server.cmd_time_limit = 10; Simulator.sleep(1000000000);",
       "[ERROR] ZylosClient.processInput: Timeout: 00:10.000 (Server.cmd_time_limit) for client 127.0.0.1", true},
      {"the VM time limit set on the line", "Server.cmd_time_limit = 0; Simulator.vm_time_limit = 10; while (1) {}",
       "[ERROR] VM.step: Timeout: 00:10.000", true},
      {"a loop inside Simulator.eval", "Server.cmd_time_limit = 3; Simulator.eval(\"while (1) {}\");",
       "[ERROR] ZylosClient.processInput: Timeout: 00:03.000 (Server.cmd_time_limit) for client 127.0.0.1", false},
  };
  auto server = startServer("-n", {"-i"});
  LineClient looping, other;
  ASSERT_TRUE(looping.connectTo(port));
  ASSERT_TRUE(other.connectTo(port));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ASSERT_TRUE(looping.sendText(std::string("CLI.println(\"start\"); ") + c.line + " CLI.println(\"end\");\n"));
    std::string text;
    ASSERT_TRUE(readUntilContains(looping, text, "start\n")) << text;
    ASSERT_TRUE(other.sendText("CLI.println(\"served\");\n"));
    EXPECT_EQ(other.readLines(1, 30000), "served\n");
    if (c.othersServedMeanwhile) {
      EXPECT_FALSE(looping.hasPendingInput()) << "the long line ended before the other client was served";
    }
    EXPECT_TRUE(readUntilContains(looping, text, c.error)) << text;
    EXPECT_EQ(text.rfind("start\n", 0), 0u) << text;
    EXPECT_FALSE(contains(text, "end")) << text;
    ASSERT_TRUE(looping.sendText("Simulator.vm_time_limit = 0; Server.cmd_time_limit = 60; CLI.println(\"reset\");\n"));
    EXPECT_TRUE(readUntilContains(looping, text, "reset\n")) << text;
  }
  looping.disconnect();
  other.disconnect();
}

// A listing with absurd column widths is clamped (one warning) instead of
// padding gigabytes inside one native call, so the other client is answered
// within the time limit and a second; the margin is wide for a loaded machine,
// as the line itself takes milliseconds.
TEST_F(ZylosServer, ARowFormatOfHugeWidthsKeepsNoOtherClientWaiting) {
  const int limitSeconds = 10;
  auto server = startServer("-n", {"-i"});
  LineClient listing, other;
  ASSERT_TRUE(listing.connectTo(port));
  ASSERT_TRUE(other.connectTo(port));
  for (const char* width : {"2000000000", "-2147483648"}) {
    SCOPED_TRACE(width);
    ASSERT_TRUE(listing.sendText("Server.cmd_time_limit = " + std::to_string(limitSeconds) +
                                 "; RowFormat.clear(); RowFormat.prepare(Genotype.*, \"name/" + width +
                                 "\"); CLI.println(String.len(RowFormat.format(Genotype.*)));\n"));
    ASSERT_TRUE(other.sendText("CLI.println(\"served\");\n"));
    EXPECT_EQ(other.readLines(1, (limitSeconds + 1) * 1000), "served\n");
    EXPECT_EQ(listing.readLines(2), "[WARN] RowFormat.prepare: 1 column width(s) beyond the limit of 10000; clamped\n"
                                    "10000\n");
  }
}

// A client's CLI.stdin is refused with an error: reading it would wait on the
// server's own standard input (here a pipe that never ends) and stop everyone.
TEST_F(ZylosServer, AClientHasNoStandardInputToWaitOn) {
  std::string fifo = temp / "stdin.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProgramRun run = programRun({"-Q", "-n", portOption(), "-i"});
  run.input = fifo;
  BackgroundProgram server(run);
  int writer = open(fifo.c_str(), O_WRONLY);  // meets the server's opening of it
  ASSERT_GE(writer, 0);
  ASSERT_TRUE(server.waitForOutput(listeningLine())) << server.stdoutText() << server.stderrText();
  LineClient reading, other;
  ASSERT_TRUE(reading.connectTo(port));
  ASSERT_TRUE(other.connectTo(port));
  ASSERT_TRUE(reading.sendText("var f = CLI.stdin; if (f) CLI.println(f.readLine()); else CLI.println(\"none\");\n"));
  ASSERT_TRUE(other.sendText("CLI.println(\"served\");\n"));
  EXPECT_EQ(other.readLines(1, 20000), "served\n");
  EXPECT_EQ(reading.readLines(2, 20000),
            "[ERROR] CLI.stdin: this command line has no standard input; use the lines it receives\nnone\n");
  close(writer);
}

// The peer ends its input after a last line without "\n": the line runs, as
// at the console, and its output still goes out before the server closes.
TEST_F(ZylosServer, ALastLineWithoutItsNewlineRunsWhenThePeerEndsItsInput) {
  auto server = startServer("-N", {"-i"});
  LineClient client;
  ASSERT_TRUE(client.connectTo(port));
  ASSERT_TRUE(client.sendText("CLI.println(\"first\");\nCLI.println(\"la"));
  ASSERT_TRUE(client.sendText("st\");"));
  ASSERT_EQ(shutdown(client.fd, SHUT_WR), 0);
  std::string text;
  EXPECT_TRUE(client.readUntilClosed(text));
  EXPECT_EQ(text, "first\nlast\n");
  EXPECT_EQ(server->waitForExit(), 0);
  EXPECT_EQ(server->occurrences("kill client @ 0x"), 1u) << server->stdoutText();
}

// Under a low descriptor limit the server fills up, waits without spinning
// (one log line) and takes the waiting connection once a client leaves. Every
// client it takes gets its net.ini (the greeting), the last one too.
TEST_F(ZylosServer, AtTheOpenFileLimitTheServerWaitsForAClientToLeave) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' own checks open pipes, which fail at the limit";
#endif
  writeNetIni("function init() { CLI.println(\"welcome\"); }\n");
  ProgramRun run = programRun({"-Q", "-n", portOption()});
  run.argv.insert(run.argv.begin(), {"/bin/sh", "-c", "ulimit -n 32 && exec \"$0\" \"$@\""});
  BackgroundProgram server(run);
  ASSERT_TRUE(server.waitForOutput(listeningLine())) << server.stdoutText() << server.stderrText();
  std::vector<std::unique_ptr<LineClient>> served;
  auto waiting = std::make_unique<LineClient>();
  for (int i = 0; i < 40; i++) {
    ASSERT_TRUE(waiting->connectTo(port));
    ASSERT_TRUE(waiting->sendText("CLI.println(\"hello\");\n"));
    std::string reply = waiting->readLines(2, 1500);
    if (reply.empty()) break;
    EXPECT_EQ(reply, "welcome\nhello\n") << "client " << i;
    served.push_back(std::move(waiting));
    waiting = std::make_unique<LineClient>();
  }
  ASSERT_FALSE(served.empty());
  ASSERT_LT(served.size(), 40u) << "the limit was never reached";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  size_t rests = server.occurrences("[ERROR] Server.acceptClients: out of descriptors (Too many open files)");
  EXPECT_GE(rests, 1u) << server.stdoutText().substr(0, 2000);
  EXPECT_LE(rests, 2u) << server.stdoutText().substr(0, 2000);
  served.back()->disconnect();
  EXPECT_EQ(waiting->readLines(2, 5000), "welcome\nhello\n") << server.stdoutText().substr(0, 2000);
}

// The n-th line of a text; empty when it has fewer.
std::string lineOf(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 0; i < n && start != std::string::npos; i++) {
    start = text.find('\n', start);
    if (start != std::string::npos) start++;
  }
  if (start == std::string::npos || start >= text.size()) return "";
  return text.substr(start, text.find('\n', start) - start);
}

TEST_F(ZylosServer, StepEventsArriveAsBlocksWhileTheLoopSteps) {
  auto server = startServer("-N", {"-i"});
  LineClient client, watcher;
  ASSERT_TRUE(watcher.connectTo(port));
  ASSERT_TRUE(watcher.sendText("EventReceiver.add(SimulatorEvents.simrun); CLI.println(\"linked\");\n"));
  EXPECT_EQ(watcher.readLines(1), "linked\n");
  ASSERT_TRUE(client.connectTo(port));
  ASSERT_TRUE(client.sendText("EventReceiver.add(SimulatorEvents.simstep); Simulator.start();\n"));
  std::string blocks = client.readLines(6 * 3);
  ASSERT_TRUE(client.sendText("Simulator.stop(); CLI.println(\"stopped\");\n"));
  for (int b = 0; b < 3; b++) {
    EXPECT_EQ(lineOf(blocks, 6 * b), "event e0 ") << blocks;
    EXPECT_EQ(lineOf(blocks, 6 * b + 1), "file");
    EXPECT_EQ(lineOf(blocks, 6 * b + 2), "SimStep:");
    EXPECT_EQ(lineOf(blocks, 6 * b + 3), "ticks:" + std::to_string(b));
    EXPECT_EQ(lineOf(blocks, 6 * b + 4), "");
    EXPECT_EQ(lineOf(blocks, 6 * b + 5), "eof");
  }
  // The simulation stopped: the watcher saw 1, then 0.
  std::string simrun = watcher.readLines(12);
  EXPECT_EQ(simrun, "event e0 \nfile\nValueChange:\nvalue:1\n\neof\nevent e0 \nfile\nValueChange:\nvalue:0\n\neof\n");
  // Blocks of the steps before the stop may come first.
  EXPECT_TRUE(client.readUntilEnding(blocks, "eof\nstopped\n")) << blocks;
}

TEST_F(ZylosServer, LogMessagesReachClientsOnlyAsEvents) {
  auto server = startServer("-N", {"-i"});
  LineClient linked, plain;
  ASSERT_TRUE(linked.connectTo(port));
  ASSERT_TRUE(plain.connectTo(port));
  ASSERT_TRUE(linked.sendText("EventReceiver.add(SimulatorEvents.msg); CLI.println(\"ready\");\n"));
  EXPECT_EQ(linked.readLines(1), "ready\n");
  ASSERT_TRUE(plain.sendText("Simulator.print(\"x\"); CLI.println(\"done\");\n"));
  EXPECT_EQ(plain.readLines(1), "done\n");
  std::string block = linked.readLines(9);
  EXPECT_EQ(block, "event e0 \nfile\nMsg:\nclass:Script\nfunc:Message\nmessage:x\nlevel:0\n\neof\n");
  // The server's own console has the plain line.
  EXPECT_TRUE(server->waitForOutput("Script.Message: x")) << server->stdoutText();
}

// 50 clients at once, each sending 1000 command lines in one go: every reply
// arrives, in order, on the right connection. (-n: with -N the server would
// end whenever the early clients are done before the late ones connect.)
TEST_F(ZylosServer, FiftyClientsOfAThousandLinesEach) {
  auto server = startServer("-n", {"-i"});
  constexpr int clients = 50, linesEach = 1000;
  std::vector<std::string> received(clients);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; c++)
    threads.emplace_back([&, c] {
      LineClient client;
      if (!client.connectTo(port)) return;
      std::string lines;
      for (int i = 0; i < linesEach; i++) lines += "CLI.println(\"" + std::to_string(c) + " " + std::to_string(i) + "\");\n";
      if (client.sendText(lines)) received[c] = client.readLines(linesEach, 120000);
    });
  for (std::thread& t : threads) t.join();
  for (int c = 0; c < clients; c++) {
    std::string expected;
    for (int i = 0; i < linesEach; i++) expected += std::to_string(c) + " " + std::to_string(i) + "\n";
    EXPECT_TRUE(received[c] == expected) << "client " << c << " received " << received[c].size() << " of "
                                         << expected.size() << " bytes";
  }
  EXPECT_EQ(server->waitForExit(0), -1) << "the server is still serving";
}

// Each client has its own row format and a class browser with plain texts.
TEST_F(ZylosServer, EachClientHasItsOwnRowFormatAndAPlainClassBrowser) {
  auto server = startServer("-N", {"-i"});
  LineClient first, second;
  ASSERT_TRUE(first.connectTo(port));
  ASSERT_TRUE(second.connectTo(port));
  ASSERT_TRUE(first.sendText("RowFormat.clear(); RowFormat.prepare(Genotype.*,\"name/6,fit/4\");"
                             " CLI.println(\"[\" + RowFormat.header + \"]\");\n"));
  EXPECT_EQ(first.readLines(1), "[Name   Fitn]\n");
  ASSERT_TRUE(second.sendText("CLI.println(\"[\" + RowFormat.header + \"]\");\n"));
  EXPECT_EQ(second.readLines(1), "[]\n");
  ASSERT_TRUE(second.sendText("CLI.println(ClassBrowser.search(\"wrldsiz\")); CLI.println(ClassBrowser.getText(0) + \"<end>\");\n"));
  std::string text;
  ASSERT_TRUE(second.readUntilEnding(text, "<end>\n")) << text;
  EXPECT_EQ(text.rfind("1\nfloat World.wrldsiz: 10 .. 10000, default=20.0\n\n", 0), 0u) << text;
  EXPECT_EQ(text.find('\033'), std::string::npos) << text;
  first.disconnect();
  second.disconnect();
  EXPECT_EQ(server->waitForExit(), 0);
}

}  // namespace
