// Mesa's software renderer loads its driver with thread-local storage of its own, and the leak
// checker's thread tracer can crash reading it at exit (it did in clean build trees), failing
// a run whose tests all passed. This binary draws through that driver, so its leak check is off;
// every other sanitizer check stays, and the rest of the suite, which draws nothing, keeps it.
extern "C" int __lsan_is_turned_off() { return 1; }
