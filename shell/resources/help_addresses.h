// The two addresses of the Help menu: settings of the user's profile with sensible defaults.
#pragma once

#include <QString>

// "Help/User Manual": by default the manual page shipped beside the program, as a file URL
// (<directory of the executable>/../share/tendril/manual.html, in the build tree and installed).
QString ManualAddress();

// "Help/Developer's Link": by default a mail link to the developers.
QString DeveloperLinkAddress();
