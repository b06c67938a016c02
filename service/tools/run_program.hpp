#pragma once
// Runs the outside programs the media tools build on (gst-launch-1.0, espeak-ng) and waits for them.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velko::tools {

class ProgramFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ProgramFailed unless the program exits with 0.
void runProgram(const std::string& program, const std::vector<std::string>& args);

// The same, with `feed` writing the program's standard input through the function it is given
// (which returns false once the program stopped reading); the input is closed when `feed` returns.
void runProgramFeeding(const std::string& program, const std::vector<std::string>& args,
                       const std::function<void(const std::function<bool(const void*, std::size_t)>&)>& feed);

}  // namespace velko::tools
