// Compiled into every program of the sanitized build, so that each run gets these options however it is
// started: by CTest, a script, a playthrough or the kill test.
//
// intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 (and of clang before 17) watches __tls_get_addr,
// and takes a thread's dynamic TLS block that happens to start at one offset within its page for one with a
// header that only an old C library wrote. It then reads the two words before the block as an address and a
// length, and the leak checker dies on them at exit: a crash by chance, in whichever test drew that address.
// With the option set, the leak checker does not see the dynamic TLS blocks of shared libraries, so memory
// held only from one would be reported.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "intercept_tls_get_addr=0";
}
