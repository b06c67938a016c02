/*
 * Pins down how the cookie jar's file is located, judged and prepared on disk. The plain tests
 * pass strings to the path and text functions and touch no files. The fixture tests hand
 * prepare_cookie_file a real path under a temporary directory, then compare the returned state,
 * the permission bits and the bytes left behind.
 */
#include "core/cookie_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace velko {
namespace {

namespace fs = std::filesystem;

class CookieFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel runs and sibling tests out of each
    // other's directory.
    dir_ = fs::temp_directory_path() / ("velko-cookie-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers but creates nothing, so a test that wants an existing folder or file must
    // make it first.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static unsigned mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Drops the file-type bits, so a regular file with st_mode 0100600 compares equal to 0600.
    return st.st_mode & 0777;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST(CookieFilePath, LivesInTheBundleCacheFolder) {
  EXPECT_EQ(cookie_file_path("/home/a/.cache", "music.velko.desktop"),
            "/home/a/.cache/music.velko.desktop/.cookies");
}

TEST(CookieText, AcceptsWhatTheJarWritesAndRefusesDamage) {
  // Covers a comment line, the #HttpOnly_ prefix that marks data and not a comment, a value
  // containing '=', an optional eighth SameSite field and a blank line.
  const std::string good =
      "# HTTP Cookie File\n"
      "127.0.0.1\tFALSE\t/\tFALSE\t1900000000\tcsrfToken\tabc\n"
      "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t1900000000\tvelko_session\tx=y\n"
      "127.0.0.1\tFALSE\t/\tFALSE\t1900000000\tlax\tv\tLax\n"
      "\n";
  EXPECT_TRUE(cookie_text_is_well_formed(good));
  EXPECT_TRUE(cookie_text_is_well_formed(""));
  EXPECT_TRUE(cookie_text_is_well_formed("a.b\tTRUE\t/\tTRUE\t0\tn\tv\r\n"));
  // The first entry gives its length, 10, because its two trailing NUL bytes would otherwise be
  // lost.
  const std::string bad[] = {
      std::string("\x89PNG\r\n\x1a\n\0\0", 10),
      "127.0.0.1\tFALSE\t/\tFALSE\tsoon\tname\tvalue\n",           // expiry not numeric
      "127.0.0.1\tFALSE\t/\tFALSE\t1900000000\tname\n",            // six fields
      "127.0.0.1\tFALSE\t/\tFALSE\t1\tname\tvalue\tSometimes\n",   // unknown SameSite
      "127.0.0.1\tFALSE\t/\tFALSE\t1\tname\tvalue\tLax\textra\n",  // nine fields
      "127.0.0.1\tmaybe\t/\tFALSE\t1\tname\tvalue\n",              // not a flag
      "{\"cookies\": []}\n",
      "#HttpOnly_broken\n",
  };
  for (const auto& text : bad) EXPECT_FALSE(cookie_text_is_well_formed(text)) << text;
}

TEST_F(CookieFileTest, CreatesFolderAndFileWithPrivateModes) {
  // Both dir_ and "bundle" are absent here, so the call has to create more than one level.
  fs::path file = dir_ / "bundle" / ".cookies";
  auto prep = prepare_cookie_file(file.string());
  EXPECT_TRUE(prep.error.empty()) << prep.error;
  EXPECT_EQ(prep.state, CookieFileState::Created);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(file.parent_path()), 0700u);
}

TEST_F(CookieFileTest, TightensTheModeOfAnExistingFileAndKeepsItsCookies) {
  fs::path file = dir_ / ".cookies";
  fs::create_directories(dir_);
  const std::string content = "127.0.0.1\tFALSE\t/\tFALSE\t1900000000\tcsrfToken\tabc\n";
  // The unnamed stream closes at the end of this statement, so the content is on disk before the
  // mode is changed.
  std::ofstream(file) << content;
  ::chmod(file.c_str(), 0644);
  auto prep = prepare_cookie_file(file.string());
  EXPECT_EQ(prep.state, CookieFileState::Existing);
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(read(file), content);
}

TEST_F(CookieFileTest, DamagedFileIsMovedAsideAndReadAsEmpty) {
  fs::path file = dir_ / ".cookies";
  fs::create_directories(dir_);
  // sizeof counts the embedded NUL and the terminator; taking one off keeps the whole literal,
  // where a plain C string would end after "garbage".
  const std::string damaged("garbage\0\x01\x02 not cookies", sizeof("garbage\0\x01\x02 not cookies") - 1);
  std::ofstream(file, std::ios::binary) << damaged;
  auto prep = prepare_cookie_file(file.string());
  EXPECT_TRUE(prep.error.empty()) << prep.error;
  EXPECT_EQ(prep.state, CookieFileState::ReplacedCorrupt);
  EXPECT_EQ(read(file), "");
  EXPECT_EQ(mode_of(file), 0600u);
  fs::path aside = file.string() + std::string(kCorruptCookieSuffix);
  EXPECT_EQ(read(aside), damaged);  // nothing is lost
  EXPECT_EQ(mode_of(aside), 0600u);
}

}  // namespace
}  // namespace velko
