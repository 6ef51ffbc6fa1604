// The "Can't" convention: a failed call is reported with one trace record naming the call exactly
// as written ("Can't imgSrc->GetSize(&sizeSrc) !"), and its result goes back to the caller unchanged.
//
//   RETURN_IF_FAILED(CANT_HR(imgSrc->GetSize(&sizeSrc)));
//
//   if (!CANT_BOOL(store.WriteInt(szTemplEntry, strs.GetCount()))) return false;
#pragma once

#include "platform/types.h"

// Writes TraceError(code, "Can't " + call + " !").
void ReportCant(HRESULT code, const char* call);

// Writes TraceMessage("Can't " + call + " !"), for calls that give no result code.
void ReportCantMessage(const char* call);

// Evaluates an HRESULT call; reports it when it failed; yields the result.
#define CANT_HR(call)                        \
    ([&]() -> HRESULT {                      \
        const HRESULT cant_result_ = (call); \
        if (FAILED(cant_result_))            \
            ReportCant(cant_result_, #call); \
        return cant_result_;                 \
    }())

// As CANT_HR, with the call's text given: for a report whose text is not the code as formatted (the
// call was first written with other spacing, or now goes through another object). The text is the
// message's, byte for byte.
#define CANT_HR_AS(text, call)               \
    ([&]() -> HRESULT {                      \
        const HRESULT cant_result_ = (call); \
        if (FAILED(cant_result_))            \
            ReportCant(cant_result_, text);  \
        return cant_result_;                 \
    }())

// Evaluates a call whose zero or false result means failure; reports it; yields it as a bool.
#define CANT_BOOL(call)                                \
    ([&]() -> bool {                                   \
        const bool cant_ok_ = static_cast<bool>(call); \
        if (!cant_ok_)                                 \
            ReportCantMessage(#call);                  \
        return cant_ok_;                               \
    }())

// As CANT_BOOL, with the call's text given.
#define CANT_BOOL_AS(text, call)                       \
    ([&]() -> bool {                                   \
        const bool cant_ok_ = static_cast<bool>(call); \
        if (!cant_ok_)                                 \
            ReportCantMessage(text);                   \
        return cant_ok_;                               \
    }())
