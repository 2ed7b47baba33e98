// Linked into every program (the game, its tools, tests and benchmarks). fontconfig keeps its
// caches for the life of the process and never frees them; text reaches it through pango. Its
// one-time allocations are not leaks of ours, so LeakSanitizer is told to pass over them, and a
// sanitizer build of a program exits 0 when nothing of ours leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// The count of suppressed leaks is of no interest either.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
