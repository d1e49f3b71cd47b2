// zylos/server_logger.h - ServerLogger, sends every log message of its thread to the server's clients as a Msg event.
//
// A message logged while a connection's command runs also goes to that
// connection (ZylosClient::commandMessage), so a client sees its own errors.
#pragma once

#include "foundation/log/logger_base.h"

class ZyloServer;

class ServerLogger : public LoggerBase {
 public:
  // Attached at once, passing the messages on; the server must outlive it.
  explicit ServerLogger(ZyloServer& server);
  // The whole message as one event; to the command's client line by line.
  void handle(const char* object, const char* method, int level, const char* text) override;
  void handleSingleLine(const char* object, const char* method, int level, const char* line) override;

 private:
  ZyloServer& server;
};
