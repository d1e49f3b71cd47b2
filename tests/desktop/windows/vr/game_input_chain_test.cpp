// tests/desktop/windows/vr/game_input_chain_test.cpp - the chain's masks, presses and joining.
#include "desktop/windows/vr/game_input_chain.h"

#include "desktop/windows/vr/game_input_client_in_chain.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the two directions of traffic in a GameInputChain. Wanted masks go up, where the chain
// joins those of its active clients, cuts the result to what the source has and writes it into the
// source. Presses go down, each to the clients whose mask holds that button. Recorder stands in
// for a client and notes both the presses and each source it is told of. The later tests end
// sources, chains and clients in different orders, so the order in which locals are declared is
// part of what they check.
struct Recorder : GameInputClientInChain {
  std::vector<int> presses;
  int inputsSet = 0;
  GameInput* last = nullptr;
  void setInput(GameInput* s) override {
    inputsSet++;
    last = s;
  }
  void buttonPressed(int i) override { presses.push_back(i); }
};

GameInput sourceWith(uint64_t available) {
  GameInput s;
  s.kind = GameInput::Gamepad;
  s.availableMask = available;
  return s;
}

TEST(GameInputChain, SourceWantsTheUnionOfActiveClientsWithinWhatItHas) {
  GameInputChain chain;
  GameInput source = sourceWith(0xff);
  chain.setInput(&source);
  Recorder a, b;
  chain.addClient(&a);
  chain.addClient(&b);
  // The union is 0x103 | 0x0c = 0x10f, and the source's 0xff cuts it to 0x0f.
  a.setWantedMask(0x103);
  b.setWantedMask(0x0c);
  EXPECT_EQ(source.wantedMask, 0x0fu);  // bit 8 is not available
  b.setActive(false);
  EXPECT_EQ(source.wantedMask, 0x03u);
  // b never sets its mask again, so the 0x0c expected below shows that an inactive client keeps
  // its mask.
  b.setActive(true);
  chain.removeClient(&a);
  EXPECT_EQ(source.wantedMask, 0x0cu);  // a's inputs dropped with it
  EXPECT_EQ(a.chain(), nullptr);
}

TEST(GameInputChain, PressesReachOnlyClientsWantingThem) {
  // No source is set here: presses are handed out by the clients' masks alone, and button 5, which
  // neither client wants, reaches no one.
  GameInputChain chain;
  Recorder a, b;
  chain.addClient(&a);
  chain.addClient(&b);
  a.setWantedMask(GameInput::bit(20));
  b.setWantedMask(GameInput::bit(21));
  chain.buttonPressed(20);
  chain.buttonPressed(21);
  chain.buttonPressed(5);
  EXPECT_EQ(a.presses, std::vector<int>{20});
  EXPECT_EQ(b.presses, std::vector<int>{21});
}

TEST(GameInputChain, JoiningTwiceOrAnotherChainIsRefusedAndLeavingHappensOnDestruction) {
  GameInputChain chain, other;
  GameInput source = sourceWith(0xff);
  chain.setInput(&source);
  Recorder a;
  chain.addClient(&a);
  EXPECT_EQ(a.inputsSet, 1);  // told of the existing source on joining
  chain.addClient(&a);
  other.addClient(&a);
  EXPECT_EQ(chain.clients().size(), 1u);
  EXPECT_TRUE(other.clients().empty());
  // Removing a client from a chain it is not in must leave its real membership alone.
  other.removeClient(&a);
  EXPECT_EQ(a.chain(), &chain);
  {
    Recorder b;
    chain.addClient(&b);
    b.setWantedMask(0x10);
    EXPECT_EQ(source.wantedMask, 0x10u);
  }
  EXPECT_EQ(chain.clients().size(), 1u);
  EXPECT_EQ(source.wantedMask, 0u);
}

TEST(GameInputChain, InputHandsOverPendingChangesAndInactiveClientsSeeTheEmptyState) {
  GameInputChain chain;
  GameInput source = sourceWith(0xff);
  chain.setInput(&source);
  Recorder a;
  chain.addClient(&a);
  source.pendingMask = 0x6;
  EXPECT_EQ(a.input(), &source);
  EXPECT_EQ(source.changedMask, 0x6u);
  EXPECT_EQ(source.pendingMask, 0u);
  a.setActive(false);
  // An inactive client gets a real object rather than null, so its code can read the fields
  // without a check.
  GameInput* e = a.input();
  EXPECT_EQ(e->kind, GameInput::NoDevice);
  EXPECT_EQ(e->availableMask, 0u);
}

TEST(GameInputChain, ANewSourceLearnsTheMasksOfClientsThatKeepThem) {
  GameInput source = sourceWith(0xff);  // outlives the client, which tells it its mask as it leaves
  GameInputChain chain;
  Recorder a;
  chain.addClient(&a);
  a.setWantedMask(0x3);
  chain.setInput(&source);
  EXPECT_EQ(source.wantedMask, 0x3u);
}

// Run under the address sanitizer these would report any write to a dead source or chain.
TEST(GameInputChain, SourceOrChainGoingFirstIsForgotten) {
  // Chain and client are declared before the source, so the source ends first, at the inner brace.
  GameInputChain chain;
  Recorder a;
  chain.addClient(&a);
  {
    GameInput source = sourceWith(0xff);
    chain.setInput(&source);
    a.setWantedMask(0x3);
    EXPECT_EQ(source.wantedMask, 0x3u);
    GameInput copy = source;  // a copy is no source: its end changes nothing
  }
  EXPECT_EQ(chain.source(), nullptr);
  EXPECT_EQ(a.last, nullptr);  // told the controller went
  EXPECT_EQ(a.input(), chain.emptyState());
  a.setWantedMask(0x7);  // nothing to write to
  // With no source there is no available mask to cut by, so the full 0x7 remains.
  EXPECT_EQ(chain.unionMask(), 0x7u);

  GameInput source = sourceWith(0xff);
  {
    GameInputChain shortLived;
    Recorder b;
    shortLived.addClient(&b);
    shortLived.setInput(&source);
    chain.setInput(&source);  // a source feeds one chain
    EXPECT_EQ(shortLived.source(), nullptr);
    EXPECT_EQ(chain.source(), &source);
    GameInputChain* c = new GameInputChain;
    Recorder d;
    c->addClient(&d);
    // The chain goes while d is still a member, so it has to clear d's pointer to it.
    delete c;
    EXPECT_EQ(d.chain(), nullptr);  // its own destructor then touches nothing
  }
  // The end of shortLived must not detach a source that has since moved to another chain.
  EXPECT_EQ(chain.source(), &source);
}

TEST(GameInputChain, AClientRejoiningAfterItsSourceWentOutsideTheChainHearsThereIsNone) {
  GameInputChain chain;
  Recorder a;
  {
    GameInput source = sourceWith(0xff);
    chain.setInput(&source);
    chain.addClient(&a);
    EXPECT_EQ(a.last, &source);
    chain.removeClient(&a);
  }  // the source goes while the client is out
  chain.addClient(&a);
  // Only setInput changes last, and it held &source above, so null proves a call with null came
  // after that.
  EXPECT_EQ(a.last, nullptr) << "the gone source is not kept";
}

TEST(GameInput, Names) {
  GameInput s;
  const char* kinds[] = {"no device", "unknown", "gamepad", "gamepad", "remote", "remote", "keyboard"};
  for (int k = 0; k <= 6; k++) {
    s.kind = k;
    EXPECT_EQ(s.kindName(), kinds[k]) << k;
  }
  // Index 2 is the last one named as a stick and 3 the first named as a button.
  EXPECT_EQ(s.inputName(2), "Joystick#2");
  EXPECT_EQ(s.inputName(3), "Button#3");
}

}  // namespace
