// tests/foundation/param/notification_recorder.h - NotificationRecorder, the notifications of a property interface as text.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/mutable_param_interface.h"
#include <cstdint>
#include <string>
#include <vector>

// Records every notification of a MutableParamInterface as "list(index)", in
// order. Its destructor takes its nodes off the watched lists; when the
// watched object dies first, call forgetLists after it.
class NotificationRecorder {
 public:
  explicit NotificationRecorder(MutableParamInterface& param) {
    watch(param.onPropAdd, "propAdd");
    watch(param.onPropRemove, "propRemove");
    watch(param.onPropChange, "propChange");
    watch(param.onGroupAdd, "groupAdd");
    watch(param.onGroupRemove, "groupRemove");
    watch(param.onGroupChange, "groupChange");
    watch(param.onSetOrCall, "setOrCall");
  }
  ~NotificationRecorder() {
    for (Channel& channel : channels)
      if (channel.list) channel.list->remove(channel.node);
  }
  NotificationRecorder(const NotificationRecorder&) = delete;
  NotificationRecorder& operator=(const NotificationRecorder&) = delete;

  // The watched object is gone, and its lists with our nodes.
  void forgetLists() {
    for (Channel& channel : channels) channel.list = nullptr;
  }
  // The notifications since the last call, separated by spaces.
  std::string take() {
    std::string all;
    for (const std::string& e : events) all += (all.empty() ? "" : " ") + e;
    events.clear();
    return all;
  }

 private:
  struct Channel {
    NotificationRecorder* owner;
    const char* name;
    CallbackList* list;
    CallbackNode* node;
  };
  static void fire(void* data, intptr_t index) {
    Channel* channel = static_cast<Channel*>(data);
    channel->owner->events.push_back(std::string(channel->name) + "(" + std::to_string(index) + ")");
  }
  void watch(CallbackList& list, const char* name) {
    Channel& channel = channels[count++];
    channel = {this, name, &list, nullptr};
    channel.node = list.add(new FunctionCallbackNode(fire, &channel));
  }

  Channel channels[7];
  int count = 0;
  std::vector<std::string> events;
};
