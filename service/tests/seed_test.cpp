#include "seed.hpp"

#include "test_support.hpp"

namespace velko::test {
namespace {

TEST(DemoSeed, CreatesTheDemoListenersWithTheConfiguredPassword) {
  auto settings = TestService::defaultSettings();
  settings.demoPassword = "Configured-pass-1";
  TestService service(settings);
  EXPECT_EQ(seedDemo(service.app()).accounts, 3);
  struct Case {
    const char* email;
    const char* username;
    bool verified;
  };
  const Case cases[] = {{"demo@velko.local", "demo", true},
                        {"second@velko.local", "second", true},
                        {"unverified@velko.local", "unverified", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    Client client(service);
    EXPECT_EQ(client.logIn(c.email, "velko-demo-2026").status(), 401);
    auto reply = client.logIn(c.email, "Configured-pass-1");
    ASSERT_EQ(reply.status(), 200);
    EXPECT_EQ(reply.result()["user"]["username"], c.username);
    EXPECT_EQ(reply.result()["emailVerified"].get<bool>(), c.verified);
  }
}

TEST(DemoSeed, IsIdempotentAndKeepsIdsStable) {
  TestService service;
  seedDemo(service.app());
  const auto first = service.app().users.byEmail("demo@velko.local");
  seedDemo(service.app());
  const auto again = service.app().users.byEmail("demo@velko.local");
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->id, "usr_demo");
  EXPECT_EQ(again->id, first->id);
  EXPECT_EQ(again->createdAt, first->createdAt);
  Client client(service);
  EXPECT_EQ(client.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
}

}  // namespace
}  // namespace velko::test

#include "media_seed.hpp"

namespace velko::test {
namespace {

std::uint32_t readLE(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(DemoMedia, WavFilesHaveAConsistentPcmHeader) {
  const auto wav = synthesiseWav(220.0, 2, 8000);
  ASSERT_EQ(wav.size(), 44u + 2 * 8000 * 2);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(readLE(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(readLE(wav, 20, 2), 1u);     // PCM
  EXPECT_EQ(readLE(wav, 22, 2), 1u);     // mono
  EXPECT_EQ(readLE(wav, 24, 4), 8000u);  // sample rate
  EXPECT_EQ(readLE(wav, 34, 2), 16u);    // bits
  EXPECT_EQ(readLE(wav, 40, 4), wav.size() - 44);
  // Not silence, and the same bytes every time.
  EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos);
  EXPECT_EQ(wav, synthesiseWav(220.0, 2, 8000));
  EXPECT_NE(wav, synthesiseWav(261.63, 2, 8000));
}

TEST(DemoMedia, SeededMediaIsServedWithAudioAndImageTypes) {
  TestService service;
  seedDemo(service.app());
  Client client(service);
  for (const auto& item : demoMedia()) {
    SCOPED_TRACE(item.audioKey);
    auto request = client.build("GET", std::string("/media/") + item.audioKey);
    request.headers["range"] = "bytes=0-43";
    auto head = client.send(request);
    EXPECT_EQ(head.status(), 206);
    EXPECT_EQ(head.response.header("Content-Type"), "audio/wav");
    EXPECT_EQ(head.response.body.substr(0, 4), "RIFF");
    auto art = client.get(std::string("/media/") + item.artworkKey);
    EXPECT_EQ(art.status(), 200);
    EXPECT_EQ(art.response.header("Content-Type"), "image/svg+xml");
    EXPECT_NE(art.response.body.find(item.title), std::string::npos);
  }
}

}  // namespace
}  // namespace velko::test
