// Request bodies nested past the bound are refused before any handler copies or serialises them.
#include "test_support.hpp"

namespace velko::test {
namespace {

// Takes two bytes per level: depth 3 gives [[[]]].
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Joins the body as text, so the test itself never builds or serialises the deep value. The
// content must be valid JSON for the body to be so.
Request reportWithContent(const Client& client, const std::string& contentText) {
  auto request = client.build("POST", "/api/reports/create");
  request.headers["content-type"] = "application/json";
  request.body =
      R"({"targetType":"other","targetId":"app","reason":"It broke.","content":)" + contentText + "}";
  return request;
}

TEST(DeepBodies, AReportWhoseDetailsNestAHundredThousandDeepIsRefused) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // 100,000 nested arrays in 200 KB: copying or serialising this recursed until the stack ran out.
  const auto reply = client.send(reportWithContent(client, "{\"trace\":" + nestedArrays(100000) + "}"));
  EXPECT_EQ(reply.status(), 400);
  EXPECT_EQ(reply.code(), "INVALID_JSON");
}

TEST(DeepBodies, ReportDetailsAreBoundedBelowTheBodyBound) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // The object around the arrays adds a level, so the accepted depth is 9 and the refused one 21.
  const std::pair<std::string, int> cases[] = {
      {R"({"kind":"issue","source":"settings"})", 201},
      {"{\"trace\":" + nestedArrays(8) + "}", 201},
      {"{\"trace\":" + nestedArrays(20) + "}", 400},
  };
  for (const auto& [content, status] : cases) {
    const auto reply = client.send(reportWithContent(client, content));
    EXPECT_EQ(reply.status(), status) << content;
    // Naming the field shows that the body itself was parsed and that the tighter bound on content
    // refused it.
    if (status == 400) EXPECT_EQ(reply.json["error"]["details"]["field"], "content");
  }
}

TEST(DeepBodies, EveryBodyReaderRefusesNestingPastTheBound) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // With the object around it the body is 66 levels deep.
  const auto deep = nestedArrays(65);
  // The sign-up row puts the deep value in an extra field beside plain strings, so the refusal
  // does not hinge on a field the handler reads.
  const std::pair<const char*, std::string> cases[] = {
      {"/api/login/email/web", R"({"email":)" + deep + R"(,"password":"x"})"},
      {"/api/signup/email/web",
       R"({"email":"a@b.test","password":"Secret123","username":"deep","x":)" + deep + "}"},
      {"/api/me/update", R"({"bio":)" + deep + "}"},
      {"/api/playlists/create", R"({"name":"Deep","description":)" + deep + "}"},
      {"/api/password/reset/send", R"({"email":)" + deep + "}"},
  };
  for (const auto& [path, text] : cases) {
    auto request = client.build("POST", path);
    request.headers["content-type"] = "application/json";
    request.body = text;
    const auto reply = client.send(request);
    EXPECT_EQ(reply.status(), 400) << path;
    // The code tells a refusal while parsing from a later complaint that a field has the wrong
    // type, which could also be a 400.
    EXPECT_EQ(reply.code(), "INVALID_JSON") << path;
  }
}

}  // namespace
}  // namespace velko::test
