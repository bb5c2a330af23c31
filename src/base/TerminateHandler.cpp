// The handler that ends a shipped program when an exception escapes: it says what was thrown on
// the standard error stream and aborts, as the C++ library's own handler does. The library's
// handler prints the type's name demangled, and the demangler it links weighs about 46 KB in each
// program we ship inside every setup.exe; this one prints the name as the compiler wrote it.
//
// Linked as an object into each program (see base_terminate_handler): from a library it would
// come too late, after the C++ library's own definition had been taken.
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  const std::type_info* const thrown = abi::__cxa_current_exception_type();
  if (thrown == nullptr) {
    std::fputs("terminate called without an active exception\n", stderr);
    std::abort();
  }
  std::fprintf(stderr, "terminate called after throwing an instance of '%s'\n", thrown->name());
  try {
    throw;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "  what():  %s\n", error.what());
  } catch (...) {
  }
  std::abort();
}

}  // namespace __gnu_cxx
