// A module the trace tests load from a folder of their own, so its log lands beside it.
extern "C" __attribute__((visibility("default"))) int TraceProbeAnchor() {
    return 1;
}
