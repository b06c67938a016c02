/*
 * Feeds JSON messages to parse_command and checks the two outcomes: a command held in a variant,
 * or no command and an error text. The early tests cover the fields of a fetch and which command a
 * name selects; the later ones cover refusals, number ranges and the headers and methods a page
 * may not use. Successful parses are asserted before std::get, since reading an empty command
 * would be undefined. Refusals look for a part of the error, so the wording around it can change.
 * The last test calls the token and header value checks directly.
 */
#include "core/bridge_protocol.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velko::bridge {
namespace {

// The data numbers are byte values: 123 and 125 are the characters { and }. A null proxy is
// accepted here, while an object in its place is refused further down.
TEST(BridgeProtocol, ParsesAFullFetch) {
  auto r =
      parse_command(R"({"cmd":"fetch","clientConfig":{"method":"POST","url":"http://127.0.0.1:8787/api/x",
        "headers":[["content-type","application/json"],["x-requested-via","radezuvevad"]],
        "data":[123,125],"maxRedirections":3,"connectTimeout":1500,"proxy":null}})");
  ASSERT_TRUE(r.command) << r.error;
  auto& f = std::get<FetchCommand>(*r.command);
  EXPECT_EQ(f.method, "POST");
  EXPECT_EQ(f.url, "http://127.0.0.1:8787/api/x");
  ASSERT_EQ(f.headers.size(), 2u);
  EXPECT_EQ(f.headers[1].second, "radezuvevad");
  EXPECT_EQ(f.body, (Bytes{'{', '}'}));
  EXPECT_EQ(f.max_redirections, 3u);
  EXPECT_EQ(f.connect_timeout_ms, 1500u);
}

// The bytes passed as second argument win, and the JSON data is not held to the byte list rule:
// {"0":1} is no list, yet the message parses and the body is 9, 8, 7.
TEST(BridgeProtocol, BinaryBodyOverridesTheJsonField) {
  auto r = parse_command(
      R"({"cmd":"fetch","clientConfig":{"method":"PUT","url":"http://h/","data":{"0":1}}})", Bytes{9, 8, 7});
  ASSERT_TRUE(r.command) << r.error;
  EXPECT_EQ(std::get<FetchCommand>(*r.command).body, (Bytes{9, 8, 7}));
}

// A missing maxRedirections stays without a value, which keeps "not given" apart from an explicit
// 0.
TEST(BridgeProtocol, NullDataAndMissingMethodMeanEmptyGet) {
  auto r = parse_command(R"({"cmd":"fetch","clientConfig":{"url":"http://h/","data":null}})");
  ASSERT_TRUE(r.command) << r.error;
  auto& f = std::get<FetchCommand>(*r.command);
  EXPECT_EQ(f.method, "GET");
  EXPECT_TRUE(f.body.empty());
  EXPECT_FALSE(f.max_redirections.has_value());
}

TEST(BridgeProtocol, HandleCommands) {
  struct Case {
    const char* json;
    std::size_t index;
  };
  // The index is the alternative's position in the command variant, so adding or moving an
  // alternative before these shifts the numbers. The last two rows show that a byte count, unlike
  // a rid, may be 0 and may exceed 32 bits: 5000000000 is more than 4294967295.
  const Case cases[] = {
      {R"({"cmd":"fetch_send","rid":4})", 1},
      {R"({"cmd":"fetch_read_body","rid":5})", 2},
      {R"({"cmd":"fetch_cancel","rid":6})", 3},
      {R"({"cmd":"fetch_cancel_body","rid":7})", 4},
      {R"({"cmd":"ws_next_event","id":8})", 6},
      {R"({"cmd":"fetch_body_taken","rid":9,"bytes":0})", 9},
      {R"({"cmd":"fetch_body_taken","rid":9,"bytes":5000000000})", 9},
  };
  for (const auto& c : cases) {
    auto r = parse_command(c.json);
    ASSERT_TRUE(r.command) << c.json << ": " << r.error;
    EXPECT_EQ(r.command->index(), c.index) << c.json;
  }
}

TEST(BridgeProtocol, RefusesMalformedMessagesWithAMessage) {
  struct Case {
    const char* json;
    const char* error_part;
  };
  // Several rows guard one step of the parsing. A line break in a header value or a protocol would
  // start a new header line in the request, so it is refused. Close code 1006 is reserved by the
  // WebSocket standard and may not be sent. The timeout -0.5 would become 0 if the fraction were
  // cut first, so the sign has to be checked before that. 1e300 and 18446744073709551615 are far
  // above the 32-bit limit and must fail rather than wrap.
  const Case cases[] = {
      {"", "malformed"},
      {"[1,2]", "expected an object"},
      {"null", "expected an object"},
      {R"({"rid":1})", "cmd must be a string"},
      {R"({"cmd":7})", "cmd must be a string"},
      {R"({"cmd":"launch_missiles"})", "unknown command: launch_missiles"},
      {R"({"cmd":"fetch"})", "clientConfig must be an object"},
      {R"({"cmd":"fetch","clientConfig":{}})", "url must be a string"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","method":"GE T"}})", "method"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","headers":{"a":"b"}}})", "pairs"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","headers":[["a"]]}})", "pairs"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","headers":[["a b","c"]]}})",
       "invalid header name"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","headers":[["a","x\r\nInjected: 1"]]}})",
       "invalid value"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","data":[256]}})", "byte values"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","data":[-1]}})", "byte values"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","data":"abc"}})", "list of byte values"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","maxRedirections":-1}})", "maxRedirections"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":"5"}})", "connectTimeout"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","proxy":{"all":"http://p"}}})", "proxy"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","danger":{"acceptInvalidCerts":true}}})",
       "danger"},
      {R"({"cmd":"fetch_send"})", "rid must be a positive integer"},
      {R"({"cmd":"fetch_send","rid":"1"})", "rid must be a positive integer"},
      {R"({"cmd":"fetch_send","rid":0})", "rid must be a positive integer"},
      {R"({"cmd":"fetch_send","rid":-3})", "rid must be a positive integer"},
      {R"({"cmd":"fetch_send","rid":1.5})", "rid must be a positive integer"},
      {R"({"cmd":"fetch_body_taken","rid":1})", "bytes must be a whole number"},
      {R"({"cmd":"fetch_body_taken","rid":1,"bytes":2.5})", "bytes must be a whole number"},
      {R"({"cmd":"fetch_body_taken","rid":1,"bytes":-1})", "bytes must not be negative"},
      {R"({"cmd":"fetch_body_taken","bytes":10})", "rid must be a positive integer"},
      {R"({"cmd":"ws_send","id":1})", "data must be text or bytes"},
      {R"({"cmd":"ws_close","id":1,"code":1006})", "code must be"},
      {R"({"cmd":"ws_open"})", "url must be a string"},
      {R"({"cmd":"ws_open","url":"ws://h/","protocols":"chat\r\nX-Injected: yes"})",
       "protocols must be tokens"},
      {R"({"cmd":"ws_open","url":"ws://h/","protocols":""})", "protocols must be tokens"},
      {R"({"cmd":"ws_open","url":"ws://h/","protocols":["chat","a b"]})", "protocols must be tokens"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":1e300}})", "connectTimeout"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":18446744073709551615}})",
       "connectTimeout"},
      {R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":-0.5}})", "connectTimeout"},
  };
  for (const auto& c : cases) {
    auto r = parse_command(c.json);
    EXPECT_FALSE(r.command.has_value()) << c.json;
    EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.json << " -> " << r.error;
  }
}

// Both spellings must give the same list with one entry, so later code need not know which one the
// page used.
TEST(BridgeProtocol, ProtocolsAsOneStringOrAList) {
  for (const char* json : {R"({"cmd":"ws_open","url":"ws://h/","protocols":"chat"})",
                           R"({"cmd":"ws_open","url":"ws://h/","protocols":["chat"]})"}) {
    auto r = parse_command(json);
    ASSERT_TRUE(r.command) << json << ": " << r.error;
    EXPECT_EQ(std::get<WsOpenCommand>(*r.command).protocols, std::vector<std::string>{"chat"}) << json;
  }
}

TEST(BridgeProtocol, ConnectTimeoutWithinRange) {
  struct Case {
    const char* value;
    std::uint64_t ms;
  };
  // Fractions are cut, not rounded: 1500.7 becomes 1500. The largest accepted value is 4294967295,
  // and one more is refused below.
  const Case cases[] = {{"0", 0}, {"1500.7", 1500}, {"4294967295", 4294967295u}};
  for (const auto& c : cases) {
    // The value is spliced in as raw JSON, so the parser meets the number exactly as written in
    // the table.
    std::string json =
        std::string(R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":)") + c.value + "}}";
    auto r = parse_command(json);
    ASSERT_TRUE(r.command) << json << ": " << r.error;
    EXPECT_EQ(std::get<FetchCommand>(*r.command).connect_timeout_ms, c.ms) << json;
  }
  auto over =
      parse_command(R"({"cmd":"fetch","clientConfig":{"url":"http://h/","connectTimeout":4294967296}})");
  EXPECT_FALSE(over.command.has_value());
}

// The fraction rule holds here too: 9000.5 gives 9000. Missing and null both leave the limit
// without a value, which is not the same as a limit of 0.
TEST(BridgeProtocol, AnswerAndIdleTimeoutsAreOptionalMillisecondsInTheTimersRange) {
  auto both = parse_command(
      R"({"cmd":"fetch","clientConfig":{"url":"http://h/","answerTimeout":15000,"idleTimeout":9000.5}})");
  ASSERT_TRUE(both.command) << both.error;
  EXPECT_EQ(std::get<FetchCommand>(*both.command).answer_timeout_ms, 15000u);
  EXPECT_EQ(std::get<FetchCommand>(*both.command).idle_timeout_ms, 9000u);
  // A page that names neither (or null) sets no limit: older pages keep working.
  for (const char* json :
       {R"({"cmd":"fetch","clientConfig":{"url":"http://h/"}})",
        R"({"cmd":"fetch","clientConfig":{"url":"http://h/","answerTimeout":null,"idleTimeout":null}})"}) {
    auto none = parse_command(json);
    ASSERT_TRUE(none.command) << json << ": " << none.error;
    EXPECT_FALSE(std::get<FetchCommand>(*none.command).answer_timeout_ms.has_value()) << json;
    EXPECT_FALSE(std::get<FetchCommand>(*none.command).idle_timeout_ms.has_value()) << json;
  }
  for (const char* name : {"answerTimeout", "idleTimeout"}) {
    // The first value carries its own quotes and so arrives as a JSON string, not a number. With
    // two names and four values this makes eight messages, and each error has to name the field
    // that was wrong, not its sibling.
    for (const char* bad : {"\"5\"", "-1", "4294967296", "1e300"}) {
      std::string json =
          std::string(R"({"cmd":"fetch","clientConfig":{"url":"http://h/",")") + name + "\":" + bad + "}}";
      auto r = parse_command(json);
      EXPECT_FALSE(r.command.has_value()) << json;
      EXPECT_NE(r.error.find(name), std::string::npos) << json << " -> " << r.error;
    }
  }
}

// Builds a fetch with one header as a list of pairs, such as [["Range","bytes=0-"]]. The explicit
// array calls matter: nlohmann::json turns a braced list of string pairs into an object, and the
// parser refuses headers given as an object.
nlohmann::json fetch_with_header(const std::string& name, const std::string& value) {
  auto headers = nlohmann::json::array({nlohmann::json::array({name, value})});
  return {{"cmd", "fetch"}, {"clientConfig", {{"url", "http://h/"}, {"headers", headers}}}};
}

TEST(BridgeProtocol, RefusesHeadersABrowserForbidsThePageToSet) {
  // Names are matched without regard to case, and "proxy-" and "sec-" work as prefixes, so even a
  // made-up proxy-anything is refused. The last three rows depend on the value: one forbidden
  // method in a list is enough, as in "get, track", and spaces around it do not hide it, as in "
  // connect ".
  const std::pair<std::string, std::string> forbidden[] = {
      {"Host", "attacker.example"},
      {"connection", "close"},
      {"Content-Length", "5"},
      {"Transfer-Encoding", "chunked"},
      {"Cookie", "velko_session=x"},
      {"Cookie2", "x"},
      {"Origin", "http://attacker.example"},
      {"Referer", "http://attacker.example/"},
      {"Keep-Alive", "timeout=5"},
      {"Upgrade", "websocket"},
      {"TE", "trailers"},
      {"Trailer", "x"},
      {"Via", "1.1 proxy"},
      {"Expect", "100-continue"},
      {"Date", "Tue, 01 Dec 2026 00:00:00 GMT"},
      {"DNT", "1"},
      {"Accept-Charset", "utf-8"},
      {"Accept-Encoding", "identity"},
      {"Set-Cookie", "a=b"},
      {"Access-Control-Request-Headers", "x"},
      {"Access-Control-Request-Method", "PUT"},
      {"Access-Control-Request-Private-Network", "true"},
      {"Proxy-Authorization", "Basic eDp5"},
      {"proxy-anything", "x"},
      {"Sec-Fetch-Site", "same-origin"},
      {"sec-ch-ua", "x"},
      {"X-HTTP-Method-Override", "TRACE"},
      {"X-HTTP-Method", "get, track"},
      {"X-Method-Override", " connect "},
  };
  for (const auto& [name, value] : forbidden) {
    auto r = parse_command(fetch_with_header(name, value).dump());
    EXPECT_FALSE(r.command.has_value()) << name;
    // The error repeats the name in the case the page sent.
    EXPECT_NE(r.error.find("header not allowed: " + name), std::string::npos) << name << " -> " << r.error;
  }
  // These are the near misses. Hostname merely begins like Host, while Secret and Proxied-By lack
  // the hyphen that completes the prefix. The override headers pass when every method they list is
  // permitted, as with "get, put".
  const std::pair<std::string, std::string> allowed[] = {
      {"Content-Type", "application/json"},  {"x-requested-via", "radezuvevad"},
      {"Authorization", "Bearer t"},         {"Range", "bytes=0-"},
      {"X-HTTP-Method-Override", "PATCH"},   {"X-Method-Override", "get, put"},
      {"Hostname", "not the host header"},   {"Secret", "not a sec- header"},
      {"Proxied-By", "not a proxy- header"}, {"Accept", "*/*"},
  };
  for (const auto& [name, value] : allowed) {
    auto r = parse_command(fetch_with_header(name, value).dump());
    EXPECT_TRUE(r.command.has_value()) << name << ": " << r.error;
  }
}

TEST(BridgeProtocol, RefusesMethodsABrowserForbids) {
  // Upper, lower and mixed case are all tried, since a refusal that compared exact text would let
  // "trace" through. These are well-formed tokens, so the error differs from the one for a method
  // like "GE T".
  for (const char* method : {"CONNECT", "trace", "Track"}) {
    nlohmann::json msg = {{"cmd", "fetch"}, {"clientConfig", {{"url", "http://h/"}, {"method", method}}}};
    auto r = parse_command(msg.dump());
    EXPECT_FALSE(r.command.has_value()) << method;
    EXPECT_NE(r.error.find("method not allowed"), std::string::npos) << method << " -> " << r.error;
  }
}

// A token must be non-empty ASCII without separators: the colon ends a header name, and the two
// bytes of é fall outside ASCII. The explicit length 3 brings the NUL into the view, which would
// otherwise stop after "a".
TEST(BridgeProtocol, TokensAndHeaderValues) {
  EXPECT_TRUE(is_http_token("PATCH"));
  EXPECT_TRUE(is_http_token("x-requested-via"));
  EXPECT_FALSE(is_http_token(""));
  EXPECT_FALSE(is_http_token("a:b"));
  EXPECT_FALSE(is_http_token("caf\xC3\xA9"));
  EXPECT_TRUE(is_header_value_safe("text/plain; charset=utf-8"));
  EXPECT_FALSE(is_header_value_safe("a\nb"));
  EXPECT_FALSE(is_header_value_safe(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace velko::bridge
