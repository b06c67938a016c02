// The cookie file reader: a well-formed file is kept as it is, anything else is moved aside
// whole (kept for inspection) and replaced by an empty private file, so the jar never reads it.
#include "core/cookie_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.hpp"

namespace {

namespace fs = std::filesystem;
using velko::fuzz::require;

const fs::path& scratch() {
  static const fs::path dir = [] {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable string
    // and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "velko-fuzz-cookies-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    std::atexit([] { fs::remove_all(scratch()); });
    return fs::path(pattern);
  }();
  return dir;
}

// A file that cannot be opened reads as empty, so an empty result alone does not prove that the
// file exists.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_of(const fs::path& p) {
  struct stat st {};
  require(::stat(p.c_str(), &st) == 0, "the cookie file exists");
  return st.st_mode & 0777;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  bool well_formed = velko::cookie_text_is_well_formed(content);

  const fs::path file = scratch() / "bundle" / std::string(velko::kCookieFileName);
  const fs::path aside = file.string() + std::string(velko::kCorruptCookieSuffix);
  fs::create_directories(file.parent_path());
  // The folder is reused from input to input, so a copy set aside earlier has to go; otherwise the
  // check of aside could read old content.
  fs::remove(aside);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before prepare_cookie_file looks at it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

  auto prepared = velko::prepare_cookie_file(file.string());
  require(prepared.error.empty(), "preparing a file in a writable folder succeeds");
  // Holds for kept and replaced files alike. mode_of also requires the file to exist, which gives
  // the emptiness check below its meaning.
  require(mode_of(file) == 0600, "the cookie file is private");
  if (well_formed) {
    require(prepared.state == velko::CookieFileState::Existing, "a well-formed file is kept");
    require(read(file) == content, "a kept file is unchanged");
  } else {
    require(prepared.state == velko::CookieFileState::ReplacedCorrupt, "a damaged file is replaced");
    require(read(aside) == content, "the damaged file is kept whole beside it");
    require(read(file).empty(), "the replacement is empty");
  }
  return 0;
}
