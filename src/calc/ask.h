// The bounded and the multiple-choice numeric entry of the calculation
// stages, and the terminating guard.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "dialogue/console.h"

namespace tpd {

// The common input-error line of the calculation stages.
inline constexpr std::string_view kInputError = "Ошибка при вводе. Повторите ввод.";

// Shows the block (lines, and sometimes a label with its value), then the
// prompt text (none: the number is typed at the start of the next line),
// reads a number and returns it when lo <= x <= hi; otherwise shows the
// error line and starts again with the whole block.
float askInRange(Console& console, const std::function<void()>& block,
                 std::string_view prompt, float lo, float hi);

// How a question of askChoice differs from the common one.
struct ChoiceOptions {
  std::string_view error = kInputError;  // the line after a refused answer
  bool emptyLineAfterAnswer = false;     // after every answer, before the check
};

// Like askInRange, but the number must be one of the answers, compared
// exactly.
float askChoice(Console& console, const std::function<void()>& block,
                std::string_view prompt, std::initializer_list<float> answers,
                const ChoiceOptions& options = {});

// Shows the message line and ends the program (exit status 2).
[[noreturn]] void terminatingGuard(Console& console, std::string_view message);

}  // namespace tpd
