/*
 * Runs the load and save offers against an in-memory folder and a console that is fed scripted
 * keys. Each script string holds the user's whole session: the answer to the question, the typed
 * name up to "\n", a key that leaves a result or error screen, then the answer to the repeated
 * offer. The tests judge the outcome by the returned FileMode, the transcript of the screen and
 * the folder's contents.
 */
#include "datafile/file_offers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datafile/dat_format.h"
#include "dialogue/program_end.h"
#include "testing/dialogue_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;

const std::string kErrorScreen = "\f\n\f\n" + std::string(11, '\n') + "Ошибка Ввода/Вывода,(или неправильное имя файла\n\nПовторите ввод\n";

TEST(FileOffers, DeclinedLoadLeavesFileModeZeroAt80Columns) {
  // The script starts with "x", which is neither answer: the question passes over it and the
  // transcript shows no second prompt before N declines.
  MemoryFolder folder;
  DialogueHarness h("xN", &folder);
  InitialData d{};
  EXPECT_EQ(offerLoad(d, h.console, folder), 0.0f);
  EXPECT_EQ(h.console.screen().width(), 80);
  EXPECT_EQ(h.transcript(),
            "\f\n\f\n\n\n\n\n\n\n\n    Загрузить данные из файла ?\n\n              Y or N\n\f\n");
}

TEST(FileOffers, LoadReadsTheNamedFile) {
  MemoryFolder folder;
  folder.files["MOTOR.DAT"] = encodeDat(kStandardData);
  DialogueHarness h("YMOTOR\n", &folder);
  InitialData d{};
  EXPECT_EQ(offerLoad(d, h.console, folder), 1.0f);
  EXPECT_EQ(d, kStandardData);
  EXPECT_THAT(
      h.transcript(),
      HasSubstr("4096 Bytes free\n\n\n\nВведите имя файла (до 6-и букв без расширения)---MOTOR\n"));
}

TEST(FileOffers, MissingOrShortFileShowsTheErrorScreenAndOffersAgain) {
  // NONE has no entry in the folder, while SHORT.DAT exists but ends after two values, so a failed
  // open and a failed read must both lead to the same screen.
  for (const char* name : {"NONE", "SHORT"}) {
    MemoryFolder folder;
    folder.files["SHORT.DAT"] = " 1 \r\n 2 \r\n";
    DialogueHarness h(std::string("Y") + name + "\nkN", &folder);
    InitialData d{};
    EXPECT_EQ(offerLoad(d, h.console, folder), 0.0f) << name;
    const std::string t = h.transcript();
    // ASSERT stops here when the screen is absent; otherwise find would give npos and substr below
    // would throw.
    ASSERT_THAT(t, HasSubstr(kErrorScreen)) << name;
    // After the key the load question comes again.
    EXPECT_THAT(t.substr(t.find(kErrorScreen)), HasSubstr("Загрузить данные из файла ?")) << name;
    EXPECT_TRUE(h.keysUsedUp());
  }
}

TEST(FileOffers, SaveWritesTheFileAndListsIt) {
  MemoryFolder folder;
  folder.files["OLD.DAT"] = "old";
  // The blanks around OLD are echoed as typed but dropped from the name, so the file written is
  // OLD.DAT. The final k answers the wait after the file is written.
  DialogueHarness h("xY OLD \nk", &folder);
  EXPECT_EQ(offerSave(kStandardData, h.console, folder), 2.0f);
  EXPECT_EQ(folder.files["OLD.DAT"], encodeDat(kStandardData));  // replaced without a question
  const std::string t = h.transcript();
  EXPECT_THAT(t, HasSubstr("Сохранить данные в файле ?\n\n              Y OR N\n"));
  EXPECT_THAT(t, HasSubstr("\n\n\n\n\n\n\n     OLD.DAT"));
  EXPECT_THAT(t, HasSubstr("ВВЕДИТЕ ИМЯ ФАЙЛА(ДО 6-И БУКВ БЕЗ РАСШИРЕНИЯ ),В КОТОРЫЙ БУДУТ "
                           "ЗАПИСЫВАТЬСЯ ДАННЫЕ-\n- ?  OLD \n"));
  EXPECT_THAT(t, HasSubstr("\f\nOLD.DAT         \n4096 Bytes free\n\nФАЙЛ ЗАПИСАН !\n"));
  EXPECT_EQ(h.console.screen().width(), 80);
}

TEST(FileOffers, FailedSaveShowsTheErrorScreenAndTheOfferAgain) {
  MemoryFolder folder;
  folder.full = true;
  DialogueHarness h("YA\nkN", &folder);
  EXPECT_EQ(offerSave(kStandardData, h.console, folder), 0.0f);
  EXPECT_THAT(h.transcript(), HasSubstr(kErrorScreen));
  EXPECT_TRUE(h.keysUsedUp());
}

// Nothing before ".DAT" would make a hidden file: such a name is refused
// like a name the file system refuses, at either offer. "." and ".." name
// a folder alone as well ("..DAT" would be hidden too).
TEST(FileOffers, NameWithNothingBeforeTheExtensionIsRefused) {
  for (const char* typed : {"", "   ", "sub/", ".", "..", "sub/."}) {
    MemoryFolder folder;
    InitialData other{};
    other.fill(1);
    // These are the names that adding ".DAT" would produce: "sub/" gives "sub/.DAT" and ".." gives
    // "...DAT". They hold readable data, so a load that accepted such a name would return 1
    // instead of failing for a missing file.
    for (const char* name : {".DAT", "sub/.DAT", "..DAT", "...DAT", "sub/..DAT"})
      folder.files[name] = encodeDat(other);
    const auto before = folder.files;
    DialogueHarness save(std::string("Y") + typed + "\nkN", &folder);
    EXPECT_EQ(offerSave(kStandardData, save.console, folder), 0.0f) << typed;
    EXPECT_NE(save.transcript().find(kErrorScreen), std::string::npos) << typed;
    EXPECT_EQ(save.transcript().find("ФАЙЛ ЗАПИСАН !"), std::string::npos) << typed;
    EXPECT_EQ(folder.files, before) << typed;
    EXPECT_TRUE(save.keysUsedUp()) << typed;

    DialogueHarness load(std::string("Y") + typed + "\nkN", &folder);
    InitialData d{};
    EXPECT_EQ(offerLoad(d, load.console, folder), 0.0f) << typed;
    EXPECT_NE(load.transcript().find(kErrorScreen), std::string::npos) << typed;
    EXPECT_TRUE(load.keysUsedUp()) << typed;
  }
  // The counterpart: a folder in front of a real name is accepted.
  MemoryFolder folder;
  DialogueHarness h("Ysub/A\nk", &folder);
  EXPECT_EQ(offerSave(kStandardData, h.console, folder), 2.0f);
  // count looks the name up without adding it, as operator[] would.
  EXPECT_EQ(folder.files.count("sub/A.DAT"), 1u);
}

}  // namespace
}  // namespace tpd
