// One trace channel: the record being built and the sink its finished records go to.
#pragma once

#include <sstream>
#include <string>

#include "platform/types.h"

class CTraceChannel {
  public:
    explicit CTraceChannel(int32_t threshold) : m_threshold(threshold) {}
    CTraceChannel(const CTraceChannel&) = delete;
    CTraceChannel& operator=(const CTraceChannel&) = delete;

    // Writing steps do nothing while the level is below the channel's threshold.
    bool IsEnabled() const { return m_level >= m_threshold; }

    const std::string& Name() const { return m_name; }
    int32_t Level() const { return m_level; }

    void SetNames(const std::string& name, const std::string& fileTemplate);
    // Picks the sink for modes 0 to 5; any other mode leaves the sink as it is.
    void SetMode(int mode);
    void SetLevel(int32_t level) { m_level = level; }

    // The stream the writing steps append to.
    std::ostringstream& Record() { return m_record; }

    // Ends the record with a line feed and a space, hands it to the sink and starts a new one. A sink that
    // fails (a message box or debugger receiver that throws) loses only that record.
    void End();
    // Drops the record being built.
    void Discard() noexcept;

  private:
    using Sink = void (CTraceChannel::*)(const std::string& record);

    void ToDebugger(const std::string& record);
    void ToMessageBox(const std::string& record);
    void ToModuleLog(const std::string& record);
    void ToProcessLog(const std::string& record);
    void ToDatedLog(const std::string& record);

    std::string m_name = "No Initialized";
    std::string m_fileTemplate;
    Sink m_sink = nullptr;
    std::ostringstream m_record;
    int32_t m_level = 2;
    const int32_t m_threshold;
};
