/*
 * Repeats a question until the number typed is acceptable, showing the block again each time. Both
 * loops end only by returning an accepted value or by an exception, while the guard always throws.
 */
#include "calc/ask.h"

#include <string>

#include "dialogue/program_end.h"

namespace tpd {

float askInRange(Console& console, const std::function<void()>& block,
                 std::string_view prompt, float lo, float hi) {
  for (;;) {
    if (block) block();
    console.printText(prompt);
    float x = console.inputNumber();
    if (lo <= x && x <= hi) return x;
    console.printLine(kInputError);
  }
}

float askChoice(Console& console, const std::function<void()>& block,
                std::string_view prompt, std::initializer_list<float> answers,
                const ChoiceOptions& options) {
  for (;;) {
    if (block) block();
    console.printText(prompt);
    float x = console.inputNumber();
    if (options.emptyLineAfterAnswer) console.printLine();
    // Exact comparison works since typed text and literal round alike: 1.57 equals 1.57f, 1.571
    // does not.
    for (float answer : answers)
      if (x == answer) return x;
    console.printLine(options.error);
  }
}

void terminatingGuard(Console& console, std::string_view message) {
  console.printLine(message);
  throw ProgramEnd(ProgramEnd::Reason::Guard, std::string(message));
}

}  // namespace tpd
