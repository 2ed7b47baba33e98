// fontconfig keeps its caches for the life of the process and never frees them; the text fields of
// these tests reach it through pango. Its one-time allocations are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
