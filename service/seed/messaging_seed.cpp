// The demo listener's conversations: a long direct chat with the second listener (more than two
// pages, with song and profile cards), a group with two artists, and a listener who takes
// messages from no one.
#include <array>

#include "api/app.hpp"
#include "api/message_kinds.hpp"
#include "auth/password.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr std::int64_t kChatsStartAt = 1796083200000;  // 2026-12-01T00:00:00Z
constexpr std::int64_t kMinute = 60 * 1000;
// With the four lines of kDirectEnding the chat comes to 100 messages.
constexpr int kDirectHistory = 96;  // more than two pages of 40

constexpr const char* kDemo = "usr_demo";
constexpr const char* kSecond = "usr_second";
constexpr const char* kQuietId = "usr_quiet";

// The kind decides how the last member is read: as the words of a text message, or as the id of
// the track or profile on a card.
struct Line {
  const char* senderId;
  const char* kind;
  const char* textOrTarget;
};

// The chat repeats these turns; the last ones are a song card, a profile card and a question.
constexpr std::array<const char*, 8> kSmallTalk = {"did you hear the new Northline record?",
                                                   "not yet, is it good?",
                                                   "the second track is unreal",
                                                   "putting it on now",
                                                   "ok you were right",
                                                   "told you",
                                                   "going to the show on friday?",
                                                   "if there are tickets left"};

const std::array<Line, 4> kDirectEnding = {{
    {kSecond, messageKinds::trackShare, "trk_low_tide"},
    {kSecond, messageKinds::text, "this one is for the drive home"},
    {kDemo, messageKinds::profileShare, "usr_artist_marisol"},
    {kSecond, messageKinds::text, "following her now. coffee tomorrow?"},
}};

const std::array<Line, 5> kGroupLines = {{
    {"usr_artist_marisol", messageKinds::text, "welcome to the listening club"},
    {kDemo, messageKinds::text, "happy to be here"},
    {"usr_artist_northline", messageKinds::text, "new mixes every sunday"},
    {"usr_artist_marisol", messageKinds::trackShare, "trk_salt_air"},
    {kSecond, messageKinds::text, "saved it already"},
}};

// Stores the message and then sets the conversation's last-message time to its time. Callers must
// add messages in rising time order, or the conversation would end up with the time of an older
// one.
void addMessage(App& app, const std::string& conversationId, const std::string& id, const Line& line,
                std::int64_t at) {
  MessageRecord message;
  message.id = id;
  message.conversationId = conversationId;
  message.senderId = line.senderId;
  message.kind = line.kind;
  if (message.kind == messageKinds::text)
    message.text = line.textOrTarget;
  else
    message.targetId = line.textOrTarget;
  message.createdAt = at;
  app.messages.insert(message);
  app.conversations.setLastMessageAt(conversationId, at);
}

// Stops at the first id that has no user.
bool usersExist(App& app, std::initializer_list<const char*> ids) {
  for (const char* id : ids)
    if (!app.users.byId(id)) return false;
  return true;
}

// Does nothing if the id exists or the username is already held by another account, so it can run
// on each seeding.
void seedQuietListener(App& app) {
  if (app.users.byId(kQuietId) || app.users.usernameTaken("quietroom")) return;
  UserRecord user;
  user.id = kQuietId;
  user.email = "quiet@velko.local";
  user.username = "quietroom";
  user.displayName = "Quiet Room";
  user.passwordHash = password::hash(app.settings().demoPassword, app.settings().passwordCost);
  user.emailVerified = true;
  user.allowMessagesFrom = "none";
  user.createdAt = kChatsStartAt;
  app.users.insert(user);
}

// The conversation and its members are inserted before the messages. Ids are fixed strings, so
// this must run just once per database; seedConversations() checks for that.
void seedDirectChat(App& app) {
  const std::string id = "cnv_demo_second";
  app.conversations.insert(
      {id, kDirectConversation, "", directKey(kDemo, kSecond), kDemo, kChatsStartAt, std::nullopt});
  app.conversations.addMember(id, kDemo, kChatsStartAt);
  app.conversations.addMember(id, kSecond, kChatsStartAt);
  std::int64_t at = kChatsStartAt;
  int n = 0;
  auto next = [&](const Line& line) {
    // Here n is still the count of earlier messages, so eleven gaps of 3 minutes are followed by
    // one of 600, and twelve messages span 633 minutes. The 96 messages of history end 5064
    // minutes after the start, and the ending adds 4 × 3 more.
    at += (n % 12 == 11 ? 600 : 3) * kMinute;  // bursts of talk with longer pauses between them
    addMessage(app, id, "msg_demo_second_" + std::to_string(++n), line, at);
  };
  // Senders alternate and the number of phrases is even, so a given phrase keeps the same sender
  // in each of its 12 rounds.
  for (int i = 0; i < kDirectHistory; ++i)
    next({i % 2 == 0 ? kDemo : kSecond, messageKinds::text, kSmallTalk[i % kSmallTalk.size()]});
  // The demo listener has read all but the ending; the second listener has read everything.
  const auto readUpTo = app.messages.newest(id);
  // Must run before the ending is added: at this point the newest message is the last of the
  // history, and `at` is still its time.
  app.conversations.advanceRead(id, kDemo, readUpTo->seq, readUpTo->id, at);
  for (const auto& line : kDirectEnding) next(line);
  const auto last = app.messages.newest(id);
  // Needs the newest message fetched again, because the earlier result still points at the end of
  // the history.
  app.conversations.advanceRead(id, kSecond, last->seq, last->id, at);
}

// A group has a title and no direct key, the reverse of the direct chat. No read position is
// advanced here for any member.
void seedGroupChat(App& app) {
  const std::string id = "cnv_demo_group";
  app.conversations.insert({id, kGroupConversation, "Listening Club", std::nullopt, "usr_artist_marisol",
                            kChatsStartAt, std::nullopt});
  for (const char* member : {"usr_artist_marisol", kDemo, "usr_artist_northline", kSecond})
    app.conversations.addMember(id, member, kChatsStartAt);
  std::int64_t at = kChatsStartAt + 2 * kMinute;
  int n = 0;
  // The step is added before each message, so the five lines fall 9, 16, 23, 30 and 37 minutes
  // after the chats' start.
  for (const auto& line : kGroupLines)
    addMessage(app, id, "msg_demo_group_" + std::to_string(++n), line, at += 7 * kMinute);
}
}  // namespace

// Returns how many conversations were added, from 0 to 2; the quiet listener is not counted. If
// one of the four needed users is missing, it returns before opening a transaction and adds
// nothing, not even the quiet listener.
int seedConversations(App& app) {
  if (!usersExist(app, {kDemo, kSecond, "usr_artist_marisol", "usr_artist_northline"})) return 0;
  db::Transaction transaction(app.db());
  seedQuietListener(app);
  int seeded = 0;
  // Each conversation is checked by itself, so a database that holds one of them gains just the
  // other.
  if (!app.conversations.find("cnv_demo_second")) {
    seedDirectChat(app);
    ++seeded;
  }
  if (!app.conversations.find("cnv_demo_group")) {
    seedGroupChat(app);
    ++seeded;
  }
  // A single commit covers the quiet listener and both chats, after the last insert.
  transaction.commit();
  return seeded;
}

}  // namespace velko
