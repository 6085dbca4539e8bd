// Linked into every test executable and, in sanitizer builds, into the program: the
// LeakSanitizer suppressions for the process-wide caches of system libraries, which live until
// exit by design. Our own frames are never listed here.
extern "C" {

const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libcurl.so\n"
         // OpenSSL's per-thread error state of the worker threads that live until exit: made by
         // the library on a thread's first call, freed only when that thread ends.
         "leak:libcrypto.so\n"
         "leak:libcairo.so\n"
         "leak:libicuuc.so\n"
         "leak:libWPEWebKit-1.1.so\n";
}

}  // extern "C"
