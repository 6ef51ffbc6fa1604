/*
 * Checks the exact text of trace records, the macros that report failed calls, and the texts for
 * system codes. The record tests run on TraceCapture, which collects in outputs what would go to
 * the debugger and resets mode, names and level after each test. MaskStamps puts T in place of the
 * time so that whole records can be compared.
 */
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/cant.h"
#include "support/trace.h"
#include "tests/support/trace_capture.h"

namespace {

HRESULT FailingCall() {
    return E_FAIL;
}

using TraceRecord = TraceCapture;

TEST_F(TraceRecord, ErrorAndMessageRecordsAreExact) {
    SetTraceNames("liborvimage.so", "");
    SetTraceMode(TRACE_DEBUGGER);
    TraceError(MakeHresult(0x80040100), "Can't %s !", "imgSrc->GetSize(&sizeSrc)");
    TraceMessage("Can't %s !", "WriteInt(szTemplEntry, strs.GetCount())");
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(
        MaskStamps(outputs[0]),
        "T   liborvimage.so   80040100 - Error while FormatMessage   Can't imgSrc->GetSize(&sizeSrc) ! \n ");
    EXPECT_EQ(MaskStamps(outputs[1]),
              "T   liborvimage.so     Can't WriteInt(szTemplEntry, strs.GetCount()) ! \n ");
}

TEST_F(TraceRecord, CantMacrosReportCallAsWrittenAndPassResultOn) {
    SetTraceNames("x", "");
    SetTraceMode(TRACE_DEBUGGER);
    EXPECT_EQ(CANT_HR(FailingCall()), E_FAIL);
    EXPECT_EQ(CANT_HR(S_FALSE), S_FALSE);
    EXPECT_FALSE(CANT_BOOL(1 + 1 == 3));
    EXPECT_TRUE(CANT_BOOL(true));
    // Only the failed call and the false condition leave records. S_FALSE is a success code, so it
    // passes through silently.
    ASSERT_EQ(outputs.size(), 2u);
    const std::string failText = SystemErrorText(E_FAIL);
    EXPECT_NE(outputs[0].find("   x   " + failText + "   Can't FailingCall() ! \n "), std::string::npos)
        << outputs[0];
    EXPECT_NE(outputs[1].find("   x     Can't 1 + 1 == 3 ! \n "), std::string::npos) << outputs[1];
}

TEST_F(TraceRecord, NoSinkOrDisabledChannelShowsNothing) {
    SetTraceMode(TRACE_DEBUGGER);
    SetTraceMode(7);  // not a mode: the debugger sink stays
    // With the level at -1 even a plain message is dropped; 2 is the value that TraceCapture also
    // restores.
    SetTraceLevel(-1);
    TraceMessage("dropped: level below every channel");
    SetTraceLevel(2);
    TraceMessage("kept");
    SetTraceMode(TRACE_NONE);
    TraceError(E_FAIL, "dropped: no sink");
    // The macro must hand on the result even when there is nowhere to report the failure.
    EXPECT_EQ(CANT_HR(FailingCall()), E_FAIL);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_NE(outputs[0].find("No Initialized     kept \n "), std::string::npos) << outputs[0];
}

TEST_F(TraceRecord, MessageIsKeptUpToTheLimitAndCutBeyondIt) {
    SetTraceNames("n", "");
    SetTraceMode(TRACE_DEBUGGER);
    const std::string whole(kTraceMessageLimit, 'm');
    TraceMessage("%s", whole.c_str());
    // This text is one character over the limit, so the exclamation mark is cut and the record
    // ends just like the one before.
    TraceMessage("%s!", whole.c_str());
    const char* noFormat = nullptr;
    // A null format gives a record with an empty message.
    TraceMessage(noFormat);
    ASSERT_EQ(outputs.size(), 3u);
    const std::string tail = "   n     " + whole + " \n ";
    EXPECT_EQ(outputs[0].substr(outputs[0].size() - tail.size()), tail);
    EXPECT_EQ(outputs[1].substr(outputs[1].size() - tail.size()), tail);
    EXPECT_EQ(MaskStamps(outputs[2]), "T   n      \n ");
}

TEST_F(TraceRecord, RecordsFromTwoThreadsStayWhole) {
    SetTraceNames("n", "");
    SetTraceMode(TRACE_DEBUGGER);
    // The capture appends to outputs without a lock, so this also relies on the trace code calling
    // its sink from one thread at a time.
    auto trace = [](char thread) {
        for (int i = 0; i < 500; ++i) TraceMessage("%c%d", thread, i);
    };
    std::thread first(trace, 'a');
    std::thread second(trace, 'b');
    first.join();
    second.join();
    std::set<std::string> expected, seen;
    for (int i = 0; i < 500; ++i) {
        for (const char thread : {'a', 'b'})
            expected.insert("T   n     " + std::string(1, thread) + std::to_string(i) + " \n ");
    }
    for (const std::string& output : outputs) seen.insert(MaskStamps(output));
    // The expected set holds 2 x 500 different records. With equal sets, a count of 1000 means
    // that none was lost, doubled or mixed with another.
    EXPECT_EQ(outputs.size(), 1000u);
    EXPECT_EQ(seen, expected);
}

TEST(SystemErrorText, KnownCodesHaveTextsAndOthersTheFallback) {
    EXPECT_EQ(SystemErrorText(MakeHresult(0x80040100)), "80040100 - Error while FormatMessage");
    // The fallback shows the code as eight hexadecimal digits, with letters in lower case.
    EXPECT_EQ(SystemErrorText(MakeHresult(0xDEADBEEF)), "deadbeef - Error while FormatMessage");
    // Plain errno values are accepted beside HRESULT codes.
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(REGDB_E_CLASSNOTREG), "The class is not registered.");
    // Every system code the programs can meet has a text of its own (the image server's own codes,
    // such as the one above, are the server's to describe).
    for (const HRESULT code :
         {S_OK, S_FALSE, E_NOTIMPL, E_NOINTERFACE, E_POINTER, E_ABORT, E_FAIL, E_UNEXPECTED, E_ACCESSDENIED,
          E_OUTOFMEMORY, E_INVALIDARG, CLASS_E_NOAGGREGATION, CLASS_E_CLASSNOTAVAILABLE, REGDB_E_READREGDB,
          REGDB_E_CLASSNOTREG, CO_E_NOTINITIALIZED, CO_E_DLLNOTFOUND, CO_E_ERRORINDLL}) {
        EXPECT_EQ(SystemErrorText(code).find("Error while FormatMessage"), std::string::npos)
            << std::hex << code;
    }
}

}  // namespace
