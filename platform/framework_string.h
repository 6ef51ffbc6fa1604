// The framework's string and string-list classes, used by the user-interface and path code.
#pragma once

#include <list>
#include <string>

using CString = std::string;
using CStringList = std::list<std::string>;
