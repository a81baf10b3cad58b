// A shared library that is not a module: it exports no DllMain.
extern "C" __attribute__((visibility("default"))) int qvNotAModuleAnswer() { return 42; }
