// Where class activation finds a class's server: the user's store first, then the machine-wide store
// of each data folder (registry_store.h), the first store whose registration can be used deciding.
#pragma once

#include <string>
#include <vector>

#include "platform/guid.h"
#include "platform/types.h"

// One registration of a class, in one store.
struct ClassRegistration {
    std::string store;       // the registry file that holds it
    bool userStore = false;  // the user's store, or else a machine-wide one
    std::string library;     // the library it names, made absolute for a machine-wide store
};

struct ClassServerLookup {
    // S_OK with the registration to load; REGDB_E_CLASSNOTREG when no store registers the class;
    // REGDB_E_READREGDB when the user's store, or a machine-wide store when no other registers the
    // class, cannot be read; CO_E_DLLNOTFOUND when the user's store names a relative path, or every
    // registration found names a library that does not exist.
    HRESULT result = REGDB_E_CLASSNOTREG;
    ClassRegistration found;
    // Registrations whose library file does not exist, in search order: a build tree removed since, a
    // package uninstalled. Each is passed over for the next store, with a line on debugger output.
    std::vector<ClassRegistration> passedOver;
};

ClassServerLookup FindClassServer(REFCLSID clsid);

// A registration of the class that could not be used.
struct UnusableRegistration {
    ClassRegistration registration;
    bool gone = false;   // its library does not exist (passed over); else it stopped the search
    std::string reason;  // why it stopped the search: the loader's words, or a path that is not absolute
};

// What can't be used of the class's registrations, in search order: those passed over, and, when the
// search stops at a library that exists but does not load, that one with its reason.
std::vector<UnusableRegistration> UnusableClassRegistrations(REFCLSID clsid);

// The store of a registration as a message names it: "the user's class registry FILE" or "the
// machine-wide class registry FILE".
std::string StoreDescription(const ClassRegistration& registration);

// One English sentence, without a full stop, naming the store, the library and why it can't be used.
std::string UnusableSentence(const UnusableRegistration& unusable);
