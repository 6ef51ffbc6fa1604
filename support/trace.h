// The trace facility: three channels sharing one name, file template, sink and level, and the two writers
// that build records on them. Each deliverable has its own copy of this state.
//
// Records: "time   name   system-text   message \n " for TraceError, "time   name     message \n " for
// TraceMessage. Records from several threads are serialised: each is built and handed to its sink whole.
#pragma once

#include <string>

#include "platform/module_path.h"
#include "platform/types.h"

class CTraceChannel;
class CTraceWriter;

// Where finished records go (SetTraceMode, StartTracing). Other values are ignored.
enum TraceMode : int {
    TRACE_NONE = 0,         // dropped
    TRACE_DEBUGGER = 1,     // debugger output
    TRACE_MESSAGEBOX = 2,   // error message box, then debugger output
    TRACE_MODULE_LOG = 3,   // <module folder>/../Log/<module>.log, then debugger output
    TRACE_PROCESS_LOG = 4,  // <executable folder>/../Log/<executable>.log, then debugger output
    TRACE_DATED_LOG = 5,    // <template folder>/<template title>_DD_Month_YYYY<template ext>, then debugger
};

// Largest message a record carries, in characters; longer messages are cut.
inline constexpr std::size_t kTraceMessageLimit = 0x4000 - 1;

// One record with the system text for code and the printf-style message (a null format: empty message).
void TraceError(HRESULT code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// One record with the printf-style message only.
void TraceMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The system's text for code, or "<hex code> - Error while FormatMessage" when it has none.
std::string SystemErrorText(HRESULT code);

// Names the channels after the module of instance, sets the mode and level 2, writes the start banner.
BOOL StartTracing(HINSTANCE instance, int mode, const std::string& fileTemplate);

// Writes the stop banner and clears the names; mode and level stay.
void StopTracing();

void SetTraceNames(const std::string& name, const std::string& fileTemplate);
void SetTraceMode(int mode);
void SetTraceLevel(int32_t level);

// The channels 0, 1 and 2 (created on first use); null for any other number.
CTraceChannel* GetTraceChannel(int number);

// The writer on channel 0 (TraceError, TraceMessage) and the one on channel 2 (banners).
CTraceWriter& GetErrorWriter();
CTraceWriter& GetBannerWriter();
