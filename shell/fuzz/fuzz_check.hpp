#pragma once
// Properties a fuzz target checks on every input. A broken property aborts, which libFuzzer
// and the corpus replay both report as a failure, with the property's text.
#include <cstdio>
#include <cstdlib>

namespace velko::fuzz {

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

}  // namespace velko::fuzz
