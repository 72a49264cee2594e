#include "datafile/file_offers.h"

#include <gtest/gtest.h>

#include <map>

#include "datafile/dat_format.h"
#include "datafile/data_files.h"
#include "dialogue/dialogue_harness.h"
#include "dialogue/directory.h"
#include "dialogue/program_end.h"

namespace tpd {
namespace {

struct MemoryFolder : Directory, DataFiles {
  std::optional<DirectoryListing> list(std::string_view pattern) override {
    DirectoryListing l;
    for (auto& [name, _] : files)
      if (pattern == "*.*" || name.size() > 4) l.names.push_back(name);
    l.freeBytes = 4096;
    return l;
  }
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& name, std::string_view bytes) override {
    if (full) return false;
    files[name] = std::string(bytes);
    return true;
  }
  std::map<std::string, std::string> files;
  bool full = false;
};

const InitialData kData = {380, 50, 10, 5.5f, 30, 1000, 220, 2, 1, .5f, 6, .01f, 3, .1f, 10, 3, 50};
const std::string kErrorScreen = "\f\n\f\n" + std::string(11, '\n') + "Ошибка Ввода/Вывода,(или неправильное имя файла\n\nПовторите ввод\n";

TEST(FileOffers, DeclinedLoadLeavesFileModeZeroAt80Columns) {
  MemoryFolder folder;
  DialogueHarness h("xN", &folder);
  InitialData d{};
  offerLoad(h.state, d, h.console, folder);
  EXPECT_EQ(h.state.FileMode, 0);
  EXPECT_EQ(h.console.screen().width(), 80);
  EXPECT_EQ(h.transcript(),
            "\f\n\f\n\n\n\n\n\n\n\n    Загрузить данные из файла ?\n\n              Y or N\n\f\n");
}

TEST(FileOffers, LoadReadsTheNamedFile) {
  MemoryFolder folder;
  folder.files["MOTOR.DAT"] = encodeDat(kData);
  DialogueHarness h("YMOTOR\n", &folder);
  InitialData d{};
  offerLoad(h.state, d, h.console, folder);
  EXPECT_EQ(h.state.FileMode, 1);
  EXPECT_EQ(d, kData);
  EXPECT_NE(h.transcript().find("4096 Bytes free\n\n\n\nВведите имя файла (до 6-и букв без расширения)---MOTOR\n"),
            std::string::npos);
}

TEST(FileOffers, MissingOrShortFileShowsTheErrorScreenAndOffersAgain) {
  for (const char* name : {"NONE", "SHORT"}) {
    MemoryFolder folder;
    folder.files["SHORT.DAT"] = " 1 \r\n 2 \r\n";
    DialogueHarness h(std::string("Y") + name + "\nkN", &folder);
    InitialData d{};
    offerLoad(h.state, d, h.console, folder);
    EXPECT_EQ(h.state.FileMode, 0) << name;
    const std::string t = h.transcript();
    std::size_t err = t.find(kErrorScreen);
    ASSERT_NE(err, std::string::npos) << name;
    // After the key the load question comes again.
    EXPECT_NE(t.find("Загрузить данные из файла ?", err), std::string::npos) << name;
    EXPECT_TRUE(h.keysUsedUp());
  }
}

TEST(FileOffers, SaveWritesTheFileAndListsIt) {
  MemoryFolder folder;
  folder.files["OLD.DAT"] = "old";
  DialogueHarness h("xY OLD \nk", &folder);
  offerSave(h.state, kData, h.console, folder);
  EXPECT_EQ(h.state.FileMode, 2);
  EXPECT_EQ(folder.files["OLD.DAT"], encodeDat(kData));  // replaced without a question
  const std::string t = h.transcript();
  EXPECT_NE(t.find("Сохранить данные в файле ?\n\n              Y OR N\n"), std::string::npos);
  EXPECT_NE(t.find("\n\n\n\n\n\n\n     OLD.DAT"), std::string::npos);
  EXPECT_NE(t.find("ВВЕДИТЕ ИМЯ ФАЙЛА(ДО 6-И БУКВ БЕЗ РАСШИРЕНИЯ ),В КОТОРЫЙ БУДУТ ЗАПИСЫВАТЬСЯ ДАННЫЕ-\n- ?  OLD \n"),
            std::string::npos);
  EXPECT_NE(t.find("\f\nOLD.DAT         \n4096 Bytes free\n\nФАЙЛ ЗАПИСАН !\n"), std::string::npos);
  EXPECT_EQ(h.console.screen().width(), 80);
}

TEST(FileOffers, FailedSaveShowsTheErrorScreenAndTheOfferAgain) {
  MemoryFolder folder;
  folder.full = true;
  DialogueHarness h("YA\nkN", &folder);
  offerSave(h.state, kData, h.console, folder);
  EXPECT_NE(h.transcript().find(kErrorScreen), std::string::npos);
  EXPECT_EQ(h.state.FileMode, 0);
  EXPECT_TRUE(h.keysUsedUp());
}

// Nothing before ".DAT" would make a hidden file: such a name is refused
// like a name the file system refuses, at either offer.
TEST(FileOffers, NameWithNothingBeforeTheExtensionIsRefused) {
  for (const char* typed : {"", "   ", "sub/"}) {
    MemoryFolder folder;
    InitialData other{};
    other.fill(1);
    folder.files[".DAT"] = encodeDat(other);
    folder.files["sub/.DAT"] = encodeDat(other);
    const auto before = folder.files;
    DialogueHarness save(std::string("Y") + typed + "\nkN", &folder);
    offerSave(save.state, kData, save.console, folder);
    EXPECT_NE(save.transcript().find(kErrorScreen), std::string::npos) << typed;
    EXPECT_EQ(save.transcript().find("ФАЙЛ ЗАПИСАН !"), std::string::npos) << typed;
    EXPECT_EQ(folder.files, before) << typed;
    EXPECT_TRUE(save.keysUsedUp()) << typed;

    DialogueHarness load(std::string("Y") + typed + "\nkN", &folder);
    InitialData d{};
    offerLoad(load.state, d, load.console, folder);
    EXPECT_NE(load.transcript().find(kErrorScreen), std::string::npos) << typed;
    EXPECT_EQ(load.state.FileMode, 0) << typed;
    EXPECT_TRUE(load.keysUsedUp()) << typed;
  }
  MemoryFolder folder;
  DialogueHarness h("Ysub/A\nk", &folder);
  offerSave(h.state, kData, h.console, folder);
  EXPECT_EQ(folder.files.count("sub/A.DAT"), 1u);
}

}  // namespace
}  // namespace tpd
