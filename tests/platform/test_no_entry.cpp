// A library that loads but is no component server: it lacks DllGetClassObject.
extern "C" __attribute__((visibility("default"))) int TestNoEntryPoint() {
    return 1;
}
