#pragma once
// Choosing among the precompressed copies of a web-root file by the request's Accept-Encoding.
#include <string>

namespace velko {

enum class ContentCoding { Identity, Brotli, Gzip };

struct AvailableCodings {
  bool brotli = false;
  bool gzip = false;
};

// The coding to send: the acceptable available copy with the highest q-value, Brotli before gzip on a
// tie, the plain file when the client names neither (or sets them to q=0), when the header is absent,
// or when it prefers identity outright. Never fails: a client that refuses identity as well still gets
// the plain file rather than an empty answer.
ContentCoding chooseCoding(const std::string& acceptEncoding, bool headerPresent, AvailableCodings available);

// "br" / "gzip"; empty for identity.
const char* codingToken(ContentCoding coding);
// File name suffix of the precompressed copy (".br" / ".gz"); empty for identity.
const char* codingSuffix(ContentCoding coding);

}  // namespace velko
