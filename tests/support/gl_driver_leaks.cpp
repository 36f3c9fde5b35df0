// Linked into test programs that make OpenGL contexts, and into the game in sanitizer builds:
// the GL driver keeps a few allocations until the process ends, so the leak check is off for
// these programs (the other sanitizer checks stay on).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
