// tests/sim/events/events_test.cpp - event sources, receivers and their links: delivery modes, lookup, the event block form.
#include "sim/events/event.h"
#include "sim/events/event_receiver.h"
#include "sim/events/event_source.h"
#include "sim/events/net_event_formatter.h"

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event_payloads.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keeps every text it receives.
class KeepingReceiver : public EventReceiver {
 public:
  void eventReceived(const SString& text, void*) override { texts.push_back(text.c_str()); }
  std::vector<std::string> texts;
};

std::string stepText(int ticks) { return "SimStep:\nticks:" + std::to_string(ticks) + "\n\n"; }

// One payload per event lives only for its loop pass. Stored events are still delivered correctly
// later, so what a link keeps must not refer to the payload.
void sendSteps(EventSource& source, int from, int count) {
  for (int i = from; i < from + count; i++) {
    SimStepPayload step;
    step.ticks = i;
    source.sendEvent(&step);
  }
}

TEST(Events, StoreSendOneAndSwitchingToImmediate) {
  EventSource source(SimStepPayload::getParamTable());
  KeepingReceiver receiver;
  Event* link = receiver.connect(&source);
  link->setType(Event::STORE);
  sendSteps(source, 0, 3);
  EXPECT_EQ(link->count, 3);
  EXPECT_EQ(link->stored.size(), 3u);
  EXPECT_TRUE(receiver.texts.empty());
  // Delivers the oldest stored event and leaves the other two in the store.
  link->sendOne();
  EXPECT_EQ(receiver.texts, std::vector<std::string>{stepText(0)});
  // Switching to immediate delivery first hands over what is stored, in its order of arrival.
  // Events sent afterwards therefore cannot overtake older ones.
  EXPECT_EQ(link->setType(Event::IMMEDIATE), PSET_CHANGED);
  EXPECT_EQ(receiver.texts, (std::vector<std::string>{stepText(0), stepText(1), stepText(2)}));
  // Setting the same mode again reports no change.
  EXPECT_EQ(link->setType(Event::IMMEDIATE), 0);
  sendSteps(source, 3, 1);
  EXPECT_EQ(receiver.texts.back(), stepText(3));
}

TEST(Events, DisableDropsTheStoreButStillCounts) {
  EventSource source(SimStepPayload::getParamTable());
  KeepingReceiver receiver;
  Event* link = receiver.connect(&source);
  link->setType(Event::STORE);
  sendSteps(source, 0, 2);
  // Disabling empties the store at once, so the later switch to immediate has nothing to deliver.
  // The counter goes on: 2 stored and 2 dropped make 4.
  link->setType(Event::DISABLE);
  EXPECT_TRUE(link->stored.empty());
  sendSteps(source, 2, 2);
  EXPECT_EQ(link->count, 4);
  link->setType(Event::IMMEDIATE);
  EXPECT_TRUE(receiver.texts.empty());
}

TEST(Events, BaseReceiverSeesNothingButLinksCount) {
  EventSource source(SimStepPayload::getParamTable());
  EventReceiver receiver;
  Event* link = source.connect(&receiver);
  sendSteps(source, 0, 2);
  EXPECT_EQ(link->count, 2);
  // Links made from the side of the source get no id; those made by the receiver are named, as
  // "e0" and "e1" in the next test.
  EXPECT_EQ(link->id, "");
}

TEST(Events, FindByIdOrPosition) {
  EventSource first(SimStepPayload::getParamTable()), second(SimStepPayload::getParamTable());
  EventReceiver receiver;
  Event* made = receiver.connect(&first);
  Event* byTheSource = second.connect(&receiver);
  struct Case {
    ExtValue item;
    Event* expected;
  };
  // Text is matched against the id and a number is taken as a position. An empty text finds the
  // link made by the source because that link has an empty id.
  const Case cases[] = {
      {ExtValue("e0"), made}, {ExtValue(0), made}, {ExtValue(1), byTheSource},
      {ExtValue(5), nullptr}, {ExtValue("e1"), nullptr}, {ExtValue(""), byTheSource},
  };
  for (const Case& c : cases) EXPECT_EQ(receiver.findEvent(c.item), c.expected) << c.item.getString().c_str();
  // The numbering counts only links made by the receiver: this is its third link but gets "e1".
  EXPECT_EQ(receiver.connect(&second)->id, "e1");
}

TEST(Events, EitherEndGoingDeletesTheLinksOfBoth) {
  // Held by pointer so that it can be destroyed while the receiver still lives.
  auto source = std::make_unique<EventSource>(SimStepPayload::getParamTable());
  EventSource other(SimStepPayload::getParamTable());
  KeepingReceiver receiver;
  receiver.connect(source.get());
  receiver.connect(&other);
  source.reset();
  ASSERT_EQ(receiver.getLinks().size(), 1u);
  EXPECT_EQ(receiver.getLinks()[0]->source, &other);
  {
    EventReceiver shortLived;
    shortLived.connect(&other);
    EXPECT_EQ(other.getLinks().size(), 2u);
  }
  // The receiver of the inner block is gone, and its link must have left the list of the source
  // with it.
  EXPECT_EQ(other.getLinks().size(), 1u);
}

TEST(Events, ScriptValueOfARemovedLinkReadsNullWithAnError) {
  EventSource source(SimStepPayload::getParamTable());
  EventReceiver receiver;
  ExtValue value(receiver.connect(&source)->getScriptObject());
  Param temp;
  ParamInterface* access = value.getObject().getParamInterface(temp);
  // The index is looked up while the link exists and used again after its removal, as a script
  // holding the value would do.
  int countIndex = access->findId("count");
  EXPECT_EQ(access->getExtValue(countIndex).getInt(), 0);
  ExtValue result;
  access->call(access->findId("remove"), nullptr, &result);
  EXPECT_TRUE(source.getLinks().empty());
  EXPECT_TRUE(receiver.getLinks().empty());
  // Capturing starts after the removal, so the error found below comes from the read.
  LogCapture log;
  EXPECT_TRUE(access->getExtValue(countIndex).isNull());
  EXPECT_TRUE(log.has("Event", "count", 2, "deleted")) << log.text();
}

TEST(Events, NetFormatterBlocksAndQuotesEofLines) {
  NetEventFormatter formatter;
  // The source has no event structure. It only provides a link, because the formatter is given
  // finished text.
  EventSource source(nullptr);
  EventReceiver receiver;
  Event* link = source.connect(&receiver);
  struct Case {
    const char* path;
    const char* name;
    const char* text;
    const char* block;
  };
  // A line "eof" ends a block, so such a line inside the text gets a backslash in front. A line
  // that already starts with a backslash before "eof" gets one more, which lets a reader undo the
  // quoting by removing exactly one.
  const Case cases[] = {
      {"", "", "SimStep:\nticks:1\n\n", "event  \nfile\nSimStep:\nticks:1\n\neof\n"},
      {"/cli/", "step", "X:\n\n", "event /cli/ step\nfile\nX:\n\neof\n"},
      {"", "m", "Msg:\nmessage:~\neof\nevent forged\n\\eof\n~\n\n",
       "event  m\nfile\nMsg:\nmessage:~\n\\eof\nevent forged\n\\\\eof\n~\n\neof\n"},
  };
  for (const Case& c : cases) {
    link->path = c.path;
    link->name = c.name;
    SString out;
    formatter.format(*link, SString(c.text), out);
    EXPECT_EQ(std::string(out.c_str()), c.block);
  }
}

TEST(Events, MsgWithAnEofLineStaysInsideItsBlock) {
  EventSource source(MsgPayload::getParamTable());
  NetEventFormatter formatter;
  KeepingReceiver receiver;
  receiver.formatter = &formatter;
  receiver.connect(&source);
  MsgPayload message;
  message.className = "C";
  message.message = "a\neof\nb";
  source.sendEvent(&message);
  ASSERT_EQ(receiver.texts.size(), 1u);
  const std::string& block = receiver.texts[0];
  // The first end line found must be the last 5 characters of the block, so the "eof" inside the
  // message did not end it early.
  EXPECT_EQ(block.find("\neof\n"), block.size() - 5) << block;
}

}  // namespace
