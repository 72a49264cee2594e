/*
 * Asks on the console whether to load or save the initial data and carries out the answer through
 * DataFiles and the .DAT codec. Both offers loop: a failed listing, a bad name or a failed read or
 * write shows the error screen and returns to the yes/no question, where "no" is the way out. The
 * result is a number: 0 for declined, 1 for loaded, 2 for saved.
 */
#include "datafile/file_offers.h"

#include <optional>
#include <string>
#include <string_view>

#include "datafile/dat_format.h"
#include "ports/data_files.h"

namespace tpd {
namespace {

constexpr const char* kLoadQuestion = "Загрузить данные из файла ?";
constexpr const char* kLoadYesNo = "Y or N";
constexpr const char* kLoadName = "Введите имя файла (до 6-и букв без расширения)---";
constexpr const char* kSaveQuestion = "Сохранить данные в файле ?";
// Differs from the load text only in case; sharing one constant would change a screen.
constexpr const char* kSaveYesNo = "Y OR N";
constexpr const char* kSaveName = "ВВЕДИТЕ ИМЯ ФАЙЛА(ДО 6-И БУКВ БЕЗ РАСШИРЕНИЯ ),В КОТОРЫЙ БУДУТ ЗАПИСЫВАТЬСЯ ДАННЫЕ-";
constexpr const char* kSaveMark = "- ";
constexpr const char* kSaved = "ФАЙЛ ЗАПИСАН !";
constexpr const char* kFileError = "Ошибка Ввода/Вывода,(или неправильное имя файла";
constexpr const char* kRepeat = "Повторите ввод";
constexpr const char* kExtension = ".DAT";

// Offers a file operation on the 40-column screen; true for yes. Either
// answer leaves the screen at 80 columns.
bool offer(Console& c, int questionCol, const char* question, const char* yesNo) {
  c.clearScreen();
  c.setWidth(40);
  c.locate(8, questionCol);
  c.printLine(question);
  c.locate(10, 15);
  c.printLine(yesNo);
  bool yes = c.askYesNo();
  c.setWidth(80);
  return yes;
}

// The typed name with the extension; nullopt when nothing would stand
// before it (an empty answer, or a folder alone: "sub/", ".", ".."), which
// would make a hidden file.
std::optional<std::string> fileName(const std::string& typed) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole answer is the last
  // part. "sub/A1" is judged by "A1" and becomes "sub/A1.DAT".
  const std::string_view last = std::string_view(typed).substr(typed.rfind('/') + 1);
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  return typed + kExtension;
}

}  // namespace

// Returns only after a key press, so the message can be read before the next offer clears the
// screen. It ends at 80 columns, as offer does.
void onFileError(Console& c) {
  c.clearScreen();
  c.setWidth(40);
  c.locate(12, 1);
  c.printLine(kFileError);
  c.printLine();
  c.printLine(kRepeat);
  c.waitKey();
  c.setWidth(80);
}

// A failed decodeDat keeps the values it had read, so after a failed attempt a result of 0 can
// come with `data` partly replaced.
float offerLoad(InitialData& data, Console& c, DataFiles& files) {
  for (;;) {
    if (!offer(c, 5, kLoadQuestion, kLoadYesNo)) return 0.0f;
    if (!c.listFiles("*.*")) {
      onFileError(c);
      continue;
    }
    c.printLine();
    c.printLine();
    c.printLine();
    std::optional<std::string> name = fileName(c.inputText(kLoadName, false));
    // A refused name skips the read and ends in the same error screen as an unreadable file.
    std::optional<std::string> text = name ? files.read(*name) : std::nullopt;
    if (text && decodeDat(*text, data)) return 1.0f;
    onFileError(c);
  }
}

float offerSave(const InitialData& data, Console& c, DataFiles& files) {
  for (;;) {
    if (!offer(c, 2, kSaveQuestion, kSaveYesNo)) return 0.0f;
    c.locate(8, 6);
    if (!c.listFiles("*.*")) {
      onFileError(c);
      continue;
    }
    c.printLine();
    c.printLine(kSaveName);
    std::optional<std::string> name = fileName(c.inputText(kSaveMark, true));
    // The order matters: the name is used, and the data encoded, only once a name is known to
    // exist.
    if (!name || !files.write(*name, encodeDat(data))) {
      onFileError(c);
      continue;
    }
    c.clearScreen();
    // The file is already written here, but 2 is returned only if this listing works too;
    // otherwise the question comes again.
    if (!c.listFiles("*.DAT")) {
      onFileError(c);
      continue;
    }
    c.printLine();
    c.printLine(kSaved);
    c.waitKey();
    return 2.0f;
  }
}

}  // namespace tpd
