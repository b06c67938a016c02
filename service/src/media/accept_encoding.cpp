/*
 * Turns a client's Accept-Encoding text into one coding, and gives the header token and file
 * suffix that go with it. chooseCoding has parseWeights cut the list into members and read each
 * weight as whole thousandths, so that weights compare exactly as integers. Codings the list does
 * not name stay at kUnlisted until effective lends them the weight of "*". No state is kept
 * between calls.
 */
#include "media/accept_encoding.hpp"

#include <optional>
#include <string_view>

#include "core/http_types.hpp"

namespace velko {

namespace {

// Negative, so it stays distinct from an explicit q=0 and loses to every parsed weight when
// chooseCoding compares them.
constexpr int kUnlisted = -1;

struct Weights {
  int brotli = kUnlisted;  // thousandths; kUnlisted when the coding is not named
  int gzip = kUnlisted;
  int identity = kUnlisted;
  int any = kUnlisted;
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A qvalue as thousandths: "0", "0.5", "1", "1.000"; none for anything else.
std::optional<int> parseQValue(std::string_view text) {
  if (text.empty() || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  const int whole = text[0] - '0';
  if (text.size() == 1) return whole * 1000;
  // Five characters leave room for at most three decimals, so scale below is still 1 or more for
  // the last digit.
  if (text[1] != '.' || text.size() > 5) return std::nullopt;
  int thousandths = 0, scale = 100;
  for (char digit : text.substr(2)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    // "0.25" adds 2 * 100 and then 5 * 10, giving 250.
    thousandths += (digit - '0') * scale;
    scale /= 10;
  }
  // 1 is the highest weight: "1.000" passes, "1.001" does not.
  if (whole == 1 && thousandths != 0) return std::nullopt;
  return whole * 1000 + thousandths;
}

// The weight of one list member ("br;q=0.5"); none when its parameters are malformed.
std::optional<int> memberWeight(std::string_view parameters) {
  int weight = 1000;
  // Without a q parameter the weight stays 1000. Other parameters are skipped but still need an
  // "=", and a repeated q overwrites the earlier one.
  while (!parameters.empty()) {
    const auto semicolon = parameters.find(';');
    const auto parameter = trim(parameters.substr(0, semicolon));
    parameters = semicolon == std::string_view::npos ? std::string_view{} : parameters.substr(semicolon + 1);
    if (parameter.empty()) continue;
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    if (toLower(std::string(trim(parameter.substr(0, equals)))) != "q") continue;
    auto q = parseQValue(trim(parameter.substr(equals + 1)));
    if (!q) return std::nullopt;
    weight = *q;
  }
  return weight;
}

Weights parseWeights(const std::string& header) {
  Weights weights;
  std::string_view rest = header;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const auto member = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    const auto semicolon = member.find(';');
    const auto name = toLower(std::string(trim(member.substr(0, semicolon))));
    // Stray commas, as in "br,,gzip", leave empty members that count for nothing.
    if (name.empty()) continue;
    const auto weight =
        memberWeight(semicolon == std::string_view::npos ? std::string_view{} : member.substr(semicolon + 1));
    if (!weight) continue;  // a member we cannot read names nothing
    // A coding named twice keeps its last readable weight; names outside this chain are dropped.
    if (name == "br")
      weights.brotli = *weight;
    else if (name == "gzip" || name == "x-gzip")
      weights.gzip = *weight;
    else if (name == "identity")
      weights.identity = *weight;
    else if (name == "*")
      weights.any = *weight;
  }
  return weights;
}

// A coding not named in the list takes the weight of "*", if any.
int effective(int named, int any) { return named != kUnlisted ? named : any; }

}  // namespace

ContentCoding chooseCoding(const std::string& acceptEncoding, bool headerPresent,
                           AvailableCodings available) {
  if (!headerPresent) return ContentCoding::Identity;
  const auto weights = parseWeights(acceptEncoding);
  // A coding without a stored copy is held at kUnlisted, so "*" cannot bring it back. With both
  // copies stored, "br;q=0, *" gives brotli 0 and gzip 1000, and gzip is sent.
  const int brotli = available.brotli ? effective(weights.brotli, weights.any) : kUnlisted;
  const int gzip = available.gzip ? effective(weights.gzip, weights.any) : kUnlisted;
  const int best = brotli >= gzip ? brotli : gzip;
  // Covers both a coding that was not named (-1) and one refused with q=0.
  if (best <= 0) return ContentCoding::Identity;
  // Identity wins only when the client names it with a strictly higher weight than any copy.
  if (weights.identity != kUnlisted && weights.identity > best) return ContentCoding::Identity;
  return brotli >= gzip ? ContentCoding::Brotli : ContentCoding::Gzip;
}

const char* codingToken(ContentCoding coding) {
  switch (coding) {
    case ContentCoding::Brotli:
      return "br";
    case ContentCoding::Gzip:
      return "gzip";
    case ContentCoding::Identity:
      break;
  }
  return "";
}

const char* codingSuffix(ContentCoding coding) {
  switch (coding) {
    case ContentCoding::Brotli:
      return ".br";
    case ContentCoding::Gzip:
      return ".gz";
    case ContentCoding::Identity:
      break;
  }
  return "";
}

}  // namespace velko
