// The registration tool: regsvr [--user | --machine[=FOLDER]] [-u] LIBRARY loads an in-process server
// and calls its DllRegisterServer, or with -u its DllUnregisterServer, against the user's class
// registry or the machine-wide one (regsvr_store.h says which is chosen).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit status: 0 done, 1 the server's call failed, 2 bad arguments or a library that cannot be
// loaded or has no such entry point. One line on err says why.
int RunRegsvr(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
