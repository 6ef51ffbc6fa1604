/*
 * Checks where trace records go: to a log beside a module, to a dated log, to a message box and to
 * the debugger. ModuleLog loads a copy of the probe library from a folder tree of its own, since
 * the log's place follows from the module's path. MessageBoxMode catches the boxes and can run
 * code inside one. Both build on TraceCapture, whose SetUp runs before theirs and whose TearDown
 * runs after their own cleanup.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/trace.h"
#include "support/trace_log_names.h"
#include "tests/common/test_env.h"
#include "tests/support/string_table_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

const std::string kBanner = "########################################";

TEST(TraceLogNames, ModuleAndDatedLogNames) {
    EXPECT_EQ(LogPathBeside("/App/Bin/x.dll"), "/App/Log/x.log");
    EXPECT_EQ(LogPathBeside("/x.dll"), "/Log/x.log");
    EXPECT_EQ(LogPathBeside("/opt/tendril/lib/liborvimage.so"), "/opt/tendril/Log/liborvimage.log");

    std::tm june5{};
    // Days count from 1, but months from 0 and years from 1900, so 5, 5 and 101 make 5 June 2001.
    june5.tm_mday = 5;
    june5.tm_mon = 5;
    june5.tm_year = 101;
    // The date goes in before the extension, or at the end where there is none.
    EXPECT_EQ(DatedLogPath("/Logs/trace.txt", june5), "/Logs/trace_05_June_2001.txt");
    EXPECT_EQ(DatedLogPath("/Logs/trace", june5), "/Logs/trace_05_June_2001");
    EXPECT_EQ(DatedLogPath("", june5), "_05_June_2001");
}

// Loads the probe module from <root>/App/Bin, so its module log is <root>/App/Log/libtrace_probe.log.
class ModuleLog : public TraceCapture {
  protected:
    void SetUp() override {
        TraceCapture::SetUp();
        m_root = testenv::MakeTempDir("module_log");
        std::filesystem::create_directories(m_root + "/App/Bin");
        const std::string copy = m_root + "/App/Bin/libtrace_probe.so";
        std::filesystem::copy_file(TRACE_PROBE_MODULE, copy);
        m_module = dlopen(copy.c_str(), RTLD_NOW);
        ASSERT_NE(m_module, nullptr) << dlerror();
        // The anchor's address lies inside the loaded copy, which is how the handle of that copy
        // is found.
        m_instance = GetModuleHandleFromAddress(dlsym(m_module, "TraceProbeAnchor"));
        ASSERT_NE(m_instance, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no module to close.
        if (m_module)
            dlclose(m_module);
        TraceCapture::TearDown();
    }

    std::string LogDir() const { return m_root + "/App/Log"; }
    std::string LogFile() const { return LogDir() + "/libtrace_probe.log"; }

    std::string m_root;
    void* m_module = nullptr;
    HINSTANCE m_instance = nullptr;
};

TEST_F(ModuleLog, StartAndStopWriteFourRecordsWithCrLf) {
    // Tracing doesn't create the Log folder, so it has to exist before the start for a log to be
    // written.
    ASSERT_TRUE(std::filesystem::create_directory(LogDir()));
    EXPECT_TRUE(StartTracing(m_instance, TRACE_MODULE_LOG, ""));
    StopTracing();

    const std::string log = testenv::ReadFile(LogFile());
    EXPECT_EQ(MaskStamps(log), kBanner + " \r\n T   libtrace_probe.so   Start Tracing \r\n " +
                                   "T   libtrace_probe.so   Stop Tracing \r\n " + kBanner + " \r\n ");
    // Banner, start, stop and banner again make four. The debugger gets the same records as the
    // file, but with a bare line feed.
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0], kBanner + " \n ");

    // After StopTracing the name is empty: the module is no longer found and a record would go beside
    // the executable, so the probe's log is unchanged.
    TraceMessage("after stop");
    EXPECT_EQ(testenv::ReadFile(LogFile()), log);
    ASSERT_EQ(outputs.size(), 5u);
    EXPECT_EQ(MaskStamps(outputs[4]), "T        after stop \n ");
}

TEST_F(ModuleLog, MissingLogFolderNotCreatedAndDebuggerGetsRecords) {
    StartTracing(m_instance, TRACE_MODULE_LOG, "");
    TraceError(E_FAIL, "Can't %s !", "Create()");
    EXPECT_FALSE(std::filesystem::exists(LogDir()));
    // The banner and the start record come first, so the error is at index 2.
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_NE(outputs[2].find("libtrace_probe.so   " + SystemErrorText(E_FAIL) + "   Can't Create() ! \n "),
              std::string::npos);
    StopTracing();
}

TEST_F(ModuleLog, DatedLogGoesBesideTheTemplateWithTodaysDate) {
    const std::string folder = testenv::MakeTempDir("dated_log");
    const std::string fileTemplate = folder + "/trace.txt";
    StartTracing(m_instance, TRACE_DATED_LOG, fileTemplate);
    TraceMessage("dated");
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const std::string log = testenv::ReadFile(DatedLogPath(fileTemplate, today));
    EXPECT_NE(log.find("Start Tracing \r\n "), std::string::npos);
    EXPECT_NE(log.find("libtrace_probe.so     dated \r\n "), std::string::npos) << log;
    StopTracing();
}

class MessageBoxMode : public TraceCapture {
  protected:
    void SetUp() override {
        TraceCapture::SetUp();
        m_previous = SetMessageBoxFunction([this](const char* text, UINT type, UINT) {
            boxes.emplace_back(text);
            types.push_back(type);
            // The exchange empties onShow before running it, so a box shown from within it doesn't
            // run it again, and it stays empty even if it throws.
            if (onShow)
                std::exchange(onShow, nullptr)();
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxFunction(m_previous);
        TraceCapture::TearDown();
    }
    std::vector<std::string> boxes;
    std::vector<UINT> types;
    std::function<void()> onShow;  // runs inside the next box, once

  private:
    // TraceCapture has a private member of the same name for the debugger function; the two are
    // separate and each class restores its own.
    MessageBoxFunction m_previous;
};

TEST_F(MessageBoxMode, ShowsAnErrorBoxThenWritesToTheDebugger) {
    SetTraceNames("tendril", "");
    SetTraceMode(TRACE_MESSAGEBOX);
    TraceMessage("boxed %d", 7);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(types, std::vector<UINT>{16});
    EXPECT_EQ(outputs, boxes);
    EXPECT_NE(boxes[0].find("   tendril     boxed 7 \n "), std::string::npos);
}

TEST_F(MessageBoxMode, ReentrantOrThrowingBoxKeepsRecordsAndCaller) {
    SetTraceNames("tendril", "");
    SetTraceMode(TRACE_MESSAGEBOX);
    // Tracing from inside a box enters the trace code a second time on the same thread, which
    // would hang if a plain lock were held around the box.
    onShow = [] {
        TraceMessage("inner");
        throw std::runtime_error("box failed");
    };
    EXPECT_NO_THROW(TraceMessage("outer"));
    TraceMessage("after");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(MaskStamps(boxes[0]), "T   tendril     outer \n ");
    EXPECT_EQ(MaskStamps(boxes[1]), "T   tendril     inner \n ");
    EXPECT_EQ(MaskStamps(boxes[2]), "T   tendril     after \n ");
    // The outer box threw before its record got to the debugger, so that record is missing here.
    // The inner box had already returned normally.
    EXPECT_EQ(outputs, (std::vector<std::string>{boxes[1], boxes[2]}));
}

}  // namespace
