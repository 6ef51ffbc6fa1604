// What to tell a user whose picture has no image server: the command that registers the server that
// came with the running program, and what is wrong with the registrations that were found.
#pragma once

#include <string>
#include <vector>

#include "platform/class_lookup.h"

// The image server that came with the running program, in the prefix above its bin folder:
// lib/liborvimage.so where it exists (a build tree), else the installed library folder's
// tendril/liborvimage.so.
std::string BundledServerPath();

// "<bin>/regsvr <server>": the registration tool beside the running program and BundledServerPath().
std::string RegisterServerCommand();

// The registrations of the image server's class that could not be used (class_lookup.h).
std::vector<UnusableRegistration> UnusableServerRegistrations();

// The program's message when the image server's object cannot be made: "The image server is not
// registered..." with the command of RegisterServerCommand(), then one line for each unusable
// registration naming its registry file and library, in the interface's language.
std::string NoImageServerMessage();
