/*
 * Checks the input rules, password hashing, code and hash helpers and upload signing by calling
 * them directly, with no service or database. The rule functions return an empty optional for
 * valid input and a problem otherwise, so the tables pair each input with the outcome expected.
 * The tests share no state and can run in any order.
 */
#include "auth/validation.hpp"

#include <gtest/gtest.h>

#include "auth/crypto.hpp"
#include "auth/password.hpp"
#include "auth/upload_signer.hpp"

namespace velko {
namespace {

TEST(Rules, Usernames) {
  struct Case {
    const char* name;
    const char* problem;  // nullptr: valid
  };
  // The lengths sit at the edges: abc has exactly 3 characters, ab one too few, and the long name
  // 31, one more than allowed. Capitals are refused, not turned into small letters.
  const Case cases[] = {
      {"abc", nullptr},
      {"a.b_c9", nullptr},
      {"ab", "Username must be at least 3 characters"},
      {"abcdefghijabcdefghijabcdefghija", "Username must be at most 30 characters"},
      {"abc!", "Use letters, numbers, underscores, and periods only"},
      {"ab c", "Use letters, numbers, underscores, and periods only"},
      {"ABC", "Use letters, numbers, underscores, and periods only"},
      {"a'--", "Use letters, numbers, underscores, and periods only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problem = rules::usernameProblem(c.name);
    if (c.problem)
      EXPECT_EQ(problem, std::string(c.problem));
    else
      EXPECT_EQ(problem, std::nullopt);
  }
}

// Text that shows nothing counts as nothing: trimming takes Unicode white space and invisible
// characters (zero-width space and joiners, word joiner, byte-order mark, direction marks, fillers)
// off both ends, and keeps them inside text and after an emoji they belong to.
TEST(Rules, TrimTakesWhiteSpaceAndInvisibleCharactersOffBothEnds) {
  struct Case {
    const char* name;
    const char* text;
    const char* trimmed;
  };
  // Position decides what is removed. In the family row the joiner between the two emoji stays
  // while the zero-width space at the end goes. In the last row the stray bytes are not white
  // space, so they shield the blanks beside them; 0xC3 would begin a two-byte character, and
  // trimming must cope with the text ending there.
  const Case cases[] = {
      {"ASCII white space", " \t\r\n hi \n", "hi"},
      {"zero-width spaces only", "\u200B\u200B\u200B", ""},
      {"joiners, word joiner and byte-order mark", "\u200C\u200D\u2060\uFEFF", ""},
      {"no-break, ideographic and other spaces", "\u00A0\u2002\u2009\u202F\u205F\u3000", ""},
      {"line and paragraph separators, next line", "\u2028\u2029\u0085", ""},
      {"direction marks, soft hyphen, Hangul filler", "\u200E\u200F\u00AD\u3164", ""},
      {"around a word", "\u200B\u00A0night bus\u3000\u2060", "night bus"},
      {"inside a word", "night\u200Bbus", "night\u200Bbus"},
      {"an emoji with its variation selector", " \u2764\uFE0F ", "\u2764\uFE0F"},
      {"a family joined by zero-width joiners", "\U0001F469\u200D\U0001F467\u200B",
       "\U0001F469\u200D\U0001F467"},
      {"bytes that are not UTF-8", "\xFF hi \xC3", "\xFF hi \xC3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rules::trim(c.text), c.trimmed);
  }
}

TEST(Rules, EmailsAndPasswords) {
  // Each refused address breaks one rule: no dot after the @, nothing before it, a blank, a second
  // @, or nothing after the last dot.
  const std::pair<const char*, bool> emails[] = {{"a@b.c", true},    {"a@bc", false},    {"@b.co", false},
                                                 {"a b@c.d", false}, {"a@b@c.d", false}, {"a@b.", false}};
  for (const auto& [email, valid] : emails) EXPECT_EQ(!rules::emailProblem(email), valid) << email;
  // The refused passwords lack a capital, lack a digit, or, like Se1, have every kind of character
  // but are too short.
  const std::pair<const char*, bool> passwords[] = {
      {"Secret123", true}, {"secret123", false}, {"SecretABC", false}, {"Se1", false}};
  for (const auto& [pw, valid] : passwords) EXPECT_EQ(!rules::passwordProblem(pw), valid) << pw;
  EXPECT_EQ(rules::normaliseEmail("  Demo@Velko.LOCAL "), "demo@velko.local");
  // Characters are counted, not bytes: these three take 2 + 3 + 1 = 6 bytes in UTF-8.
  EXPECT_EQ(rules::characterCount("é漢a"), 3u);
}

TEST(Passwords, Argon2idHashesVerifyOnlyTheirPassword) {
  const auto hash = password::hash("Secret123", PasswordCost::Minimum);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(hash.find("Secret123"), std::string::npos);
  EXPECT_TRUE(password::verify(hash, "Secret123"));
  EXPECT_FALSE(password::verify(hash, "Secret124"));
  // An empty stored hash matches no password and gives false.
  EXPECT_FALSE(password::verify("", "Secret123"));
  // Two hashes of one password differ, so a password can be checked only with verify, never by
  // comparing hashes.
  EXPECT_NE(hash, password::hash("Secret123", PasswordCost::Minimum));  // salted
}

TEST(Crypto, CodesAreSixDigitsAndHashesAreKeyed) {
  // If codes are drawn evenly, about one in ten begins with 0. Fifty draws would therefore almost
  // surely expose a code that lost its leading zeros and came out shorter than six digits.
  for (int i = 0; i < 50; ++i) {
    const auto code = crypto::sixDigitCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  }
  EXPECT_NE(crypto::hashHex("123456", "k1"), crypto::hashHex("123456", "k2"));
  EXPECT_EQ(crypto::hashHex("123456", "k1"), crypto::hashHex("123456", "k1"));
  EXPECT_NE(crypto::randomHex(16), crypto::randomHex(16));
}

TEST(UploadSigner, AnyChangedFieldBreaksTheSignature) {
  UploadSigner signer("a-secret-of-some-length");
  // The expiry of 1000 ms is long past, yet verify accepts the grant below: it judges the
  // signature, not the time.
  const UploadGrant grant{"avatars/u/k.jpg", 1000, "image/jpeg", 2048};
  const auto signature = signer.sign(grant);
  EXPECT_TRUE(signer.verify(grant, signature));
  auto changed = grant;
  changed.objectKey = "avatars/v/k.jpg";
  EXPECT_FALSE(signer.verify(changed, signature));
  // Going back to the original before each change means that only one field differs at a time, so
  // each refusal proves that this very field is signed.
  changed = grant;
  changed.expiresAtMs = 1001;
  EXPECT_FALSE(signer.verify(changed, signature));
  changed = grant;
  changed.contentType = "image/png";
  EXPECT_FALSE(signer.verify(changed, signature));
  changed = grant;
  changed.maxBytes = 4096;
  EXPECT_FALSE(signer.verify(changed, signature));
  EXPECT_FALSE(UploadSigner("another-secret-value").verify(grant, signature));
  // A malformed signature is answered with false, not with an exception.
  EXPECT_FALSE(signer.verify(grant, "zz"));
}

}  // namespace
}  // namespace velko
