// Tendril: draws L-systems and lets them grow one generation at a time.
#include "platform/sanitizer_options.h"
#include "shell/tendril_app.h"

int main(int argc, char** argv) {
    CTendrilApp app(argc, argv);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    app.exec();
    return app.ExitInstance();
}
