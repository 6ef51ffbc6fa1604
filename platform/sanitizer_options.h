// The address sanitizer's options of this project's programs, compiled in by each program's main file
// (include it there and nowhere else). The sanitizer runtime of Debian 12's compilers takes stale
// dynamic thread-local blocks of loaded libraries for memory to scan, and its leak check then
// crashes at exit; leaving those blocks untracked keeps every other leak report.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TENDRIL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENDRIL_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TENDRIL_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
