// desktop/base/task.h - tasks::Task, a counted unit of work that queues carry.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/queue_interface.h"

namespace tasks {

// call runs the work; the base does nothing.
class Task : public CallbackBaseNoArg, public QueueLink<Task> {};

}  // namespace tasks
