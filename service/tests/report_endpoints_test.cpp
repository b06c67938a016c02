/*
 * Drives the report endpoint and two development endpoints through a test client, then looks into
 * the app's repositories to see what was really stored. The report tests start from one valid body
 * and vary it. The development tests repeat a working request from a remote address and against a
 * service with default settings, where the answer has to be 404.
 */
#include "test_support.hpp"

namespace velko::test {
namespace {

// A body that passes validation as it stands. The spaces around the reason are deliberate: the
// create test expects them gone from the stored record.
Json crashReport(const std::string& userId) {
  return Json{{"targetType", "other"},
              {"targetId", userId},
              {"reason", "  Something crashed while I was using the app.  "},
              {"reportedUserId", userId},
              {"content", {{"kind", "issue"}, {"source", "error_boundary"}, {"pageUrl", "http://x/y"}}}};
}

TEST(ReportCreate, StoresTheReportWithItsReporter) {
  TestService service;
  Client client(service);
  const auto id = client.signUp("alice");
  auto reply = client.post("/api/reports/create", crashReport(id));
  ASSERT_EQ(reply.status(), 201) << reply.response.body;
  const auto reportId = reply.result()["report"]["id"].get<std::string>();
  auto stored = service.app().reports.find(reportId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->reporterId, id);
  EXPECT_EQ(stored->reason, "Something crashed while I was using the app.");
  EXPECT_EQ(stored->status, "open");
  EXPECT_EQ(stored->priority, "normal");
  // Content is kept as serialized text, so it is parsed again before a field can be compared.
  EXPECT_EQ(Json::parse(stored->contentJson)["source"], "error_boundary");

  // This body leaves out reportedUserId, sends an empty content object and spells out status and
  // priority with the values the first report received by default. All of that has to be accepted.
  auto comment = client.post("/api/reports/create", Json{{"targetType", "comment"},
                                                         {"targetId", "c1"},
                                                         {"reason", "spam"},
                                                         {"content", Json::object()},
                                                         {"status", "open"},
                                                         {"priority", "normal"}});
  EXPECT_EQ(comment.status(), 201);
}

TEST(ReportCreate, RefusesInvalidReportsAndStoresNothing) {
  TestService service;
  Client client(service);
  const auto id = client.signUp("alice");
  struct Case {
    const char* name;
    Json patch;
  };
  const Case cases[] = {
      {"unknown target", Json{{"targetType", "planet"}}},
      {"blank reason", Json{{"reason", "   "}}},
      {"reason too long", Json{{"reason", std::string(2001, 'r')}}},
      {"missing target id", Json{{"targetId", nullptr}}},
      {"content not an object", Json{{"content", "text"}}},
      {"status other than open", Json{{"status", "closed"}}},
      {"unknown priority", Json{{"priority", "urgent"}}},
      {"numeric target id", Json{{"targetId", 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = crashReport(id);
    // The update overwrites top-level keys of a fresh valid body, so a single field is wrong in
    // each case and the 400 can be put down to it. A null patch leaves the key present with a null
    // value.
    body.update(c.patch);
    auto reply = client.post("/api/reports/create", body);
    EXPECT_EQ(reply.status(), 400) << reply.response.body;
    EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
  }
  // Counted after the whole loop, so one stored record from any refused case would show here.
  EXPECT_EQ(service.app().reports.count(), 0);
  // A new client has no session, and the valid body shows that the 401 is about signing in, not
  // about content.
  EXPECT_EQ(Client(service).post("/api/reports/create", crashReport(id)).status(), 401);
}

TEST(DevOutbox, ListsMailNewestFirstOnlyInDevModeAndOnLoopback) {
  auto settings = TestService::defaultSettings();
  settings.dev = true;
  TestService service(settings);
  Client client(service);
  client.signUp("pending", false);
  client.post("/api/email/verify/send");
  client.post("/api/password/reset/send", Json{{"email", emailOf("pending")}});

  auto reply = client.get("/dev/outbox?to=" + emailOf("pending"));
  ASSERT_EQ(reply.status(), 200);
  const auto& messages = reply.result()["messages"];
  ASSERT_EQ(messages.size(), 2u);
  // The reset mail was requested last, so newest-first order puts it at index 0. It carries a link
  // and no code, while the verification mail carries the code.
  EXPECT_EQ(messages[0]["kind"], "reset");
  EXPECT_TRUE(messages[0].contains("link"));
  EXPECT_FALSE(messages[0].contains("code"));
  EXPECT_EQ(messages[1]["kind"], "verify");
  EXPECT_EQ(messages[1]["code"], client.latestCodeFor(emailOf("pending")));
  EXPECT_EQ(messages[1]["to"], emailOf("pending"));

  // Built by the same client against the same development service, so the changed remote address
  // is the only reason left for a 404.
  auto remote = client.build("GET", "/dev/outbox?to=" + emailOf("pending"));
  remote.remoteAddress = "192.168.1.20";
  EXPECT_EQ(client.send(remote).status(), 404);

  TestService production;
  EXPECT_EQ(Client(production).get("/dev/outbox?to=a@b.co").status(), 404);
}

TEST(DevBenchListeners, MadeOnlyInDevModeOnLoopbackWithAValidCount) {
  auto settings = TestService::defaultSettings();
  settings.dev = true;
  TestService service(settings);
  Client client(service);

  auto reply = client.post("/dev/bench-listeners", Json{{"count", 3}});
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_EQ(reply.result()["count"], 3);
  // A count of 3 has to reach account 0003, which can log in with the demo password, and stop
  // before 0004.
  EXPECT_EQ(Client(service).logIn("bench.0003@velko.local", settings.demoPassword).status(), 200);
  EXPECT_FALSE(service.app().users.byEmail("bench.0004@velko.local"));

  // Zero, a number that is too large, a numeric string, a fraction and a missing count are all
  // refused.
  for (const auto& body : {Json{{"count", 0}}, Json{{"count", 5001}}, Json{{"count", "3"}},
                           Json{{"count", 2.5}}, Json::object()}) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(client.post("/dev/bench-listeners", body).status(), 400);
  }
  auto remote = client.build("POST", "/dev/bench-listeners", Json{{"count", 5}});
  remote.remoteAddress = "192.168.1.20";
  EXPECT_EQ(client.send(remote).status(), 404);
  // A count of 5 would have created 0004, so its absence shows that the refused remote request
  // made no accounts.
  EXPECT_FALSE(service.app().users.byEmail("bench.0004@velko.local"));

  TestService production;
  EXPECT_EQ(Client(production).post("/dev/bench-listeners", Json{{"count", 1}}).status(), 404);
  EXPECT_FALSE(production.app().users.byEmail("bench.0001@velko.local"));
}

}  // namespace
}  // namespace velko::test
