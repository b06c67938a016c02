#pragma once
// When the shell dies of a fault it first writes the signal and the stack, as the C library can read
// it, to standard error; the default action then runs, so the system still writes its core dump.

namespace velko {

void report_fatal_signals();

}  // namespace velko
