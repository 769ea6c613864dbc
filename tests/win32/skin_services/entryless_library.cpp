// A loadable library without the skin engine's entry.
extern "C" __declspec(dllexport) int NotTheSkinEngine() { return 0; }
