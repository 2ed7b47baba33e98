// Linked into every test program. fontconfig keeps its caches for the life of the process and
// never frees them; text fields reach it through pango. Its one-time allocations are not leaks of
// ours, so LeakSanitizer is told to pass over them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
