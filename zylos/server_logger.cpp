// zylos/server_logger.cpp - ServerLogger, sends every log message of its thread to the server's clients as a Msg event.
#include "zylos/server_logger.h"

#include "zylos/zylo_server.h"
#include "zylos/zylos_client.h"
#include "sim/events/event_payloads.h"

ServerLogger::ServerLogger(ZyloServer& server) : LoggerBase(LOGGER_ENABLE | LOGGER_PASSTHROUGH), server(server) {}

void ServerLogger::handle(const char* object, const char* method, int level, const char* text) {
  EventSource& source = server.getMsgSource();
  if (source.hasLinks())
    MsgPayload::send(source, object, method, level, text);
  // The command's own client gets it as the console shows it: each line with its level and names.
  if (server.commandClient) LoggerBase::handle(object, method, level, text);
}

void ServerLogger::handleSingleLine(const char* object, const char* method, int level, const char* line) {
  if (server.commandClient) server.commandClient->commandMessage(object, method, level, line);
}
