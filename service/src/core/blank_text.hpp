#pragma once
// What counts as blank in text that people write: characters that show nothing. These are the
// Unicode White_Space characters and the default-ignorable ones (zero-width space and joiners, word
// joiner, byte-order mark, direction marks and embeddings, soft hyphen, fillers). Variation
// selectors and tag characters are not blank here: they belong to the emoji before them, and
// trimming them would change it. The interface keeps the same list (client/shared/text).
#include <cstddef>
#include <string>

namespace velko::text {

bool isBlank(char32_t codePoint);

// The length in bytes of the blank character that starts at `at`, or 0 when none starts there
// (another character, the end, or bytes that are not UTF-8).
std::size_t blankLengthAt(const std::string& utf8, std::size_t at);

// The text without blank characters at either end.
std::string trimBlank(const std::string& utf8);

}  // namespace velko::text
