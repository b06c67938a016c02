// The service over real sockets: keep-alive, body limits, ranges, cross-site rules and
// the WebSocket upgrade rules.
#include <optional>

#include "live_service.hpp"

namespace velko::test {
namespace {

// The range is inclusive at both ends: bytes=26-51 asks for 51 - 26 + 1 = 26 bytes, exactly the 26
// letters compared below, out of a file of 5000.
TEST_F(LiveService, KeepsConnectionsAliveAndAnswersRanges) {
  auto socket = connect();
  http::request<http::string_body> ranged{http::verb::get, "/media/audio/live.wav", 11};
  ranged.set(http::field::range, "bytes=26-51");
  auto partial = exchange(socket, ranged);
  EXPECT_EQ(partial.result_int(), 206u);
  EXPECT_EQ(partial[http::field::content_range], "bytes 26-51/5000");
  EXPECT_EQ(partial[http::field::accept_ranges], "bytes");
  EXPECT_EQ(partial[http::field::content_type], "audio/wav");
  EXPECT_EQ(partial.body(), "abcdefghijklmnopqrstuvwxyz");

  // Same connection, second request.
  http::request<http::string_body> head{http::verb::head, "/media/audio/live.wav", 11};
  // The lambda adds the Host header and returns a copy of the request, so the write gets a
  // complete HTTP/1.1 message.
  http::write(socket, [&] {
    head.set(http::field::host, host());
    return head;
  }());
  beast::flat_buffer buffer;
  http::response_parser<http::empty_body> parser;
  // A HEAD reply states the length of the body but sends none. Without skip the parser would wait
  // on this open connection for 5000 bytes that never come.
  parser.skip(true);
  http::read(socket, buffer, parser);
  EXPECT_EQ(parser.get().result_int(), 200u);
  EXPECT_EQ(parser.get()[http::field::content_length], "5000");
}

TEST_F(LiveService, RefusesOversizedBodiesAndCrossSiteRequests) {
  http::request<http::string_body> big{http::verb::post, "/api/password/reset/send", 11};
  big.set("x-requested-via", "radezuvevad");
  big.body() = std::string(5000, 'x');
  EXPECT_EQ(once(big).result_int(), 413u);

  const std::string cookie = logIn();
  // Without a session cookie the 200 case below could not be told from a failed login, so the test
  // stops here.
  ASSERT_FALSE(cookie.empty());
  struct Case {
    const char* marker;
    const char* origin;
    unsigned status;
  };
  // One case passes and each of the others breaks one rule: the marker is missing, or it is
  // present but the Origin is foreign. A request with the marker and no Origin at all is accepted.
  const Case cases[] = {
      {"radezuvevad", nullptr, 200}, {nullptr, nullptr, 403}, {"radezuvevad", "http://evil.test", 403}};
  for (const auto& c : cases) {
    http::request<http::string_body> request{http::verb::post, "/api/email/verify/send", 11};
    request.set(http::field::cookie, cookie);
    if (c.marker) request.set("x-requested-via", c.marker);
    if (c.origin) request.set(http::field::origin, c.origin);
    EXPECT_EQ(once(request).result_int(), c.status);
  }
}

TEST_F(LiveService, WebSocketUpgradeRulesAndPing) {
  const std::string cookie = logIn();
  struct Case {
    const char* path;
    std::string cookie;
    std::string origin;
    bool accepted;
  };
  // The refused rows differ from the accepted ones in one point each: no session cookie, or a
  // foreign Origin despite a good cookie. A missing Origin is accepted, and so is one that equals
  // the service's own host.
  const Case cases[] = {
      {"/ws", "", "", false},
      {"/api/ws", cookie, "http://evil.test", false},
      {"/ws", cookie, "", true},
      {"/api/ws", cookie, "http://" + host(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cookie=" + (c.cookie.empty() ? "no" : "yes") +
                 " origin=" + c.origin);
    websocket::stream<tcp::socket> ws(connect());
    // The decorator runs while handshake builds its request, later than this call. Capturing by
    // reference works because the handshake happens in the same loop pass, while c is still alive.
    ws.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
      if (!c.cookie.empty()) request.set(http::field::cookie, c.cookie);
      if (!c.origin.empty()) request.set(http::field::origin, c.origin);
    }));
    beast::error_code error;
    // The overload with an error code is needed because a refused upgrade is an expected result
    // here; the other overload would throw.
    ws.handshake(host(), c.path, error);
    EXPECT_EQ(!error, c.accepted) << error.message();
    if (!c.accepted) continue;

    ws.write(asio::buffer(std::string(R"({"type":"ping","ts":42})")));
    beast::flat_buffer buffer;
    ws.read(buffer);
    // The reply is compared as text, so the order of its keys counts too: ts comes before type.
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), R"({"ts":42,"type":"pong"})");

    // Fan-out reaches the open connection.
    buffer.consume(buffer.size());
    app->hub().sendToUser("usr_live", "hello");
    ws.read(buffer);
    // Reads append to the buffer, which is why the pong was consumed first. Otherwise the text
    // here would be the pong followed by hello.
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "hello");
    ws.close(websocket::close_code::normal, error);
  }
}

// The service's own body limits (1 MiB for the API, more for uploads) instead of the small one the
// other tests run with: the HTTP parser must not refuse a body before the service's limit applies.
class FullSizeBodies : public LiveService {
 protected:
  // A default-constructed Settings supplies the normal limit; the other test settings stay as they
  // were.
  void tune(Settings& settings) override { settings.maxBodyBytes = Settings{}.maxBodyBytes; }

  // The reply to one request on a connection of its own; none when the service dropped it.
  std::optional<http::response<http::string_body>> answer(http::request<http::string_body> request) {
    request.set(http::field::host, host());
    auto socket = connect();
    beast::error_code error;
    http::write(socket, request, error);
    // A failed send is recorded but does not return, so the reply is still read if the service
    // answered before the connection broke.
    if (error) ADD_FAILURE() << "sending the body failed: " << error.message();
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response, error);
    if (error) return std::nullopt;
    return response;
  }

  // The body is 12 bytes longer than bodyBytes, 10 for the opening of the JSON object and 2 for
  // its end. The address inside is a run of one letter, so it is well-formed JSON but not a valid
  // email.
  static http::request<http::string_body> withBody(http::verb method, const std::string& target,
                                                   std::size_t bodyBytes, bool chunked) {
    http::request<http::string_body> request{method, target, 11};
    request.set("x-requested-via", "radezuvevad");
    request.set(http::field::content_type, "application/json");
    request.body() = R"({"email":")" + std::string(bodyBytes, 'a') + R"("})";
    // The two branches announce the size differently. A chunked request has no Content-Length, so
    // the service learns the size only while reading; prepare_payload sets the header, so the size
    // is known before the body arrives.
    if (chunked)
      request.chunked(true);
    else
      request.prepare_payload();
    return request;
  }
};

TEST_F(FullSizeBodies, BodiesOverTheRouteLimitAreAnsweredWith413) {
  struct Case {
    const char* name;
    http::verb method;
    const char* target;
    std::size_t bytes;
    bool chunked;
  };
  const Case cases[] = {
      {"3 MiB of JSON", http::verb::post, "/api/password/reset/send", 3 * 1024 * 1024, false},
      {"3 MiB of JSON, chunked", http::verb::post, "/api/password/reset/send", 3 * 1024 * 1024, true},
      {"an upload over every route's limit", http::verb::put, "/uploads/avatars/usr_live/a.jpg",
       6 * 1024 * 1024, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reply = answer(withBody(c.method, c.target, c.bytes, c.chunked));
    ASSERT_TRUE(reply.has_value()) << "the connection was dropped without an answer";
    EXPECT_EQ(reply->result_int(), 413u);
    const auto json = Json::parse(reply->body(), nullptr, false);
    // The default of true makes a reply without a success field fail this check too.
    EXPECT_EQ(json.value("success", true), false);
    EXPECT_EQ(json["error"]["code"], "PAYLOAD_TOO_LARGE");
    EXPECT_TRUE(logged(std::string(http::to_string(c.method)) + " " + c.target + " 413"));
  }

  // Just under the API's limit the route itself answers.
  const auto fits = answer(withBody(http::verb::post, "/api/password/reset/send", 1024 * 1024 - 64, false));
  // The body is 1048576 - 64 + 12 = 1048524 bytes, 52 below 1 MiB. A 400 rather than a 413 shows
  // that it passed the size limit and reached the route.
  ASSERT_TRUE(fits.has_value());
  EXPECT_EQ(fits->result_int(), 400u);  // not an email address, but read and answered
}

TEST_F(FullSizeBodies, AHeaderTooLargeToReadIsAnsweredToo) {
  http::request<http::string_body> request{http::verb::get, "/api/session", 11};
  request.set("x-padding", std::string(20 * 1024, 'p'));
  const auto reply = answer(request);
  ASSERT_TRUE(reply.has_value()) << "the connection was dropped without an answer";
  EXPECT_EQ(reply->result_int(), 431u);
  EXPECT_EQ(Json::parse(reply->body(), nullptr, false)["error"]["code"], "HEADERS_TOO_LARGE");
}

TEST_F(FullSizeBodies, UploadsUpToTheirTicketSizeSucceed) {
  const auto cookie = logIn();
  http::request<http::string_body> ask{http::verb::post, "/api/me/update", 11};
  ask.set(http::field::cookie, cookie);
  ask.set("x-requested-via", "radezuvevad");
  ask.set(http::field::content_type, "application/json");
  ask.body() = R"({"update_avatar":true})";
  const auto ticket = Json::parse(once(ask).body())["result"]["avatarUpload"];
  ASSERT_EQ(ticket["maxBytes"], 2 * 1024 * 1024);

  const auto url = ticket["uploadUrl"].get<std::string>();
  // Only the part from /uploads/ on is sent as the target, with whatever query the ticket's URL
  // carries. The request has no cookie or marker, so that URL alone must admit it.
  http::request<http::string_body> put{http::verb::put, url.substr(url.find("/uploads/")), 11};
  put.set(http::field::content_type, "image/jpeg");
  // At 1258291 bytes the file is above the API's 1048576 and below the ticket's 2097152, so it
  // succeeds only if uploads are held to their own, larger limit.
  put.body() = std::string("\xFF\xD8\xFF") + std::string(1258291 - 3, 'j');  // a 1.2 MiB JPEG
  put.prepare_payload();
  const auto reply = answer(put);
  ASSERT_TRUE(reply.has_value()) << "the upload was dropped without an answer";
  EXPECT_EQ(reply->result_int(), 200u) << reply->body();
}

}  // namespace
}  // namespace velko::test
