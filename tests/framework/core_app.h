// One QCoreApplication for a test binary, created on first use on the calling (main) thread.
#pragma once

#include <QCoreApplication>

inline QCoreApplication& CoreApp() {
    static int argc = 1;
    static char name[] = "tendril-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
