// The chainable writing steps on one trace channel. Every step does nothing on a disabled channel.
#pragma once

#include <string>

class CTraceChannel;

class CTraceWriter {
  public:
    explicit CTraceWriter(CTraceChannel& channel) : m_channel(channel) {}

    // The text and one space; a null text counts as empty.
    CTraceWriter& Write(const char* text);
    CTraceWriter& Write(const std::string& text);
    // The local time as "HH:MM:SS DD.MM.YYYY" and three spaces; nothing when no stamp can be made.
    CTraceWriter& TraceTime();
    // The channel's name and three spaces.
    CTraceWriter& TraceName();
    // Finishes the record and hands it to the channel's sink.
    CTraceWriter& TraceEnd();

  private:
    CTraceChannel& m_channel;
};
