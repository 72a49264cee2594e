// Which terminfo entry the full screen is drawn with. A terminal that this
// machine's terminfo does not know gets a near entry; one that cannot place
// the cursor is no full screen at all.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

struct TerminalType {
  std::string asked;    // $TERM as found ("" when unset)
  std::string used;     // the entry to draw with; "" when none could be loaded
  bool addressable = false;  // the entry can place the cursor
  bool fallback() const { return !used.empty() && used != asked; }
};

// The near entry for a name terminfo does not know: the xterm family falls
// back to xterm-256color, everything else to ansi.
std::string fallbackTerminalName(std::string_view name);

// Loads the entries through terminfo with an error return, never ncurses'
// own exit: $TERM first, then its fallback.
TerminalType resolveTerminalType(const char* term);

// What to say after the end when a fallback was used; "" when none was.
std::string fallbackNotice(const TerminalType& type);

}  // namespace tpd
