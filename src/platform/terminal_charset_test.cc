#include "platform/terminal_charset.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/terminal_keys.h"

namespace tpd {
namespace {

struct CodesetCase {
  const char* name;
  const char* codeset;
  Charset set;
};

class Codeset : public ::testing::TestWithParam<CodesetCase> {};

TEST_P(Codeset, IsClassified) { EXPECT_EQ(classifyCodeset(GetParam().codeset), GetParam().set); }

INSTANTIATE_TEST_SUITE_P(
    Names, Codeset,
    ::testing::Values(CodesetCase{"GlibcAscii", "ANSI_X3.4-1968", Charset::Ascii},
                      CodesetCase{"UsAscii", "US-ASCII", Charset::Ascii},
                      CodesetCase{"Utf8", "UTF-8", Charset::Utf8},
                      CodesetCase{"Utf8LowerCase", "utf8", Charset::Utf8},
                      CodesetCase{"Koi8R", "KOI8-R", Charset::Cyrillic8},
                      CodesetCase{"Cp1251", "CP1251", Charset::Cyrillic8},
                      CodesetCase{"Ibm866", "IBM866", Charset::Cyrillic8},
                      CodesetCase{"Iso88595", "ISO-8859-5", Charset::Cyrillic8},
                      CodesetCase{"Latin1", "ISO-8859-1", Charset::Other}),
    [](const auto& p) { return std::string(p.param.name); });

// A Cyrillic 8-bit locale made for the test with localedef in a folder of
// its own (LOCPATH), so that nothing of the system is needed or changed.
class Koi8Locale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::filesystem::temp_directory_path() / ("tpd-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::string command = "localedef -i ru_RU -f KOI8-R '" + (folder_ / "ru_RU.KOI8-R").string() +
                                "' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  void SetUp() override {
    if (!made_) GTEST_SKIP() << "localedef could not make ru_RU.KOI8-R";
    setenv("LOCPATH", folder_.c_str(), 1);
    setenv("LC_ALL", "ru_RU.KOI8-R", 1);
    ASSERT_EQ(useTerminalLocale(), Charset::Cyrillic8);
  }
  void TearDown() override {
    unsetenv("LOCPATH");
    unsetenv("LC_ALL");
    std::setlocale(LC_CTYPE, "C");
  }

  static inline std::filesystem::path folder_;
  static inline bool made_ = false;
};

TEST_F(Koi8Locale, TypedBytesBecomeUtf8) {
  // П р и, then ASCII: KOI8-R F0 D2 C9.
  EXPECT_EQ(localeBytesToUtf8("\xF0\xD2\xC9 5"), "При 5");
}

TEST_F(Koi8Locale, KeysTypedWhileTheTerminalWasAskedAreReadInItsSetToo) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ASSERT_EQ(::write(pipeFds[1], "\xF6", 1), 1);  // Ж typed later
  ::close(pipeFds[1]);
  TerminalBytes bytes(pipeFds[0], "\xF6 ", {});  // and while the terminal was asked
  std::istream in(&bytes);
  const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::close(pipeFds[0]);
  EXPECT_EQ(read, "Ж Ж");
}

TEST_F(Koi8Locale, CyrillicIsShownAsItIsAndWhatTheSetLacksAsAStandIn) {
  EXPECT_EQ(showable(U'Ж'), U'Ж');
  EXPECT_EQ(showable(U'a'), U'a');
  EXPECT_EQ(showable(U'\u2801'), U'\'');  // the upper dots of a braille cell
  EXPECT_EQ(showable(U'\u2840'), U'.');   // the lower ones
  EXPECT_EQ(showable(U'\u28FF'), U':');   // both
  EXPECT_EQ(showable(U'\u221E'), U'?');   // no infinity sign in KOI8-R
  EXPECT_EQ(showableInCell(U'\u28FF'), U':');
  EXPECT_EQ(showableInCell(U'Ж'), U'Ж');
  EXPECT_EQ(showableInCell(U'\uFF15'), U'?');  // no replacement character in KOI8-R either
}

TEST_F(Koi8Locale, LinesAfterTheScreenAreInItsSetWithoutControls) {
  // "Принтер" in KOI8-R, a file name with a clearing sequence, a C1 control.
  EXPECT_EQ(terminalLine("При \x1b[2J.TXT \u009b \u221E"), "\xF0\xD2\xC9 ?[2J.TXT ? ?");
}

TEST(Utf8Locale, LinesAfterTheScreenKeepTheirCharactersButNoControls) {
  setenv("LC_ALL", "C.UTF-8", 1);
  useTerminalLocale();
  EXPECT_EQ(terminalLine("файл \x1b[2J\x07\u009b ∞\r\nдокумент"), "файл ?[2J?? ∞?\nдокумент");
  unsetenv("LC_ALL");
  std::setlocale(LC_CTYPE, "C");
}

// The screen is a grid of cells and the terminal is drawn cell by cell: a
// character of two columns or of none would move every cell after it.
TEST(Utf8Locale, EachCellIsOneColumnWide) {
  setenv("LC_ALL", "C.UTF-8", 1);
  useTerminalLocale();
  const struct {
    char32_t ch, shown;
  } cases[] = {
      {U'5', U'5'}, {U'Ж', U'Ж'}, {U'\u2801', U'\u2801'}, {U'\u221E', U'\u221E'}, {U'\uFFFD', U'\uFFFD'},
      {U'\uFF15', U'\uFFFD'},  // a full-width digit
      {U'\u4E2D', U'\uFFFD'},  // a CJK ideograph
      {U'\u0301', U'\uFFFD'},  // a combining accent
      {U'\u200B', U'\uFFFD'},  // a zero-width space
  };
  for (const auto& c : cases) EXPECT_EQ(showableInCell(c.ch), c.shown) << static_cast<unsigned>(c.ch);
  unsetenv("LC_ALL");
  std::setlocale(LC_CTYPE, "C");
}

TEST(AsciiLocale, BecomesUtf8) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(useTerminalLocale(), Charset::Utf8);
  EXPECT_EQ(classifyCodeset(nl_langinfo(CODESET)), Charset::Utf8);
  EXPECT_EQ(localeBytesToUtf8("\xD0\x9F"), "\xD0\x9F");  // passed on as typed
  EXPECT_EQ(showable(U'\u2801'), U'\u2801');
  unsetenv("LC_ALL");
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace tpd
