/*
 * Tries the name in TERM, then a fallback derived from it, and loads each terminfo entry just long
 * enough to see whether it can place the cursor.
 */
#include "platform/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace tpd {
namespace {

// Whether terminfo has the entry, and whether it can place the cursor.
bool loadEntry(const std::string& name, bool& addressable) {
  int status = 0;
  if (name.empty() || setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) return false;
  char* cup = tigetstr("cup");
  // tigetstr returns null for an absent capability and -1 for a name that is no string capability.
  addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return true;
}

}  // namespace

std::string fallbackTerminalName(std::string_view name) {
  return name.substr(0, 5) == "xterm" ? "xterm-256color" : "ansi";
}

TerminalType resolveTerminalType(const char* term) {
  TerminalType type;
  type.asked = term ? term : "";
  // The first entry that loads wins, even without cursor addressing: "dumb" is kept, not replaced
  // by "ansi".
  for (const std::string& name : {type.asked, fallbackTerminalName(type.asked)}) {
    bool addressable = false;
    if (loadEntry(name, addressable)) {
      type.used = name;
      type.addressable = addressable;
      break;
    }
  }
  return type;
}

std::string fallbackNotice(const TerminalType& type) {
  if (!type.fallback()) return {};
  return "tpd: the terminal type '" + type.asked + "' is not known here; the entry '" + type.used +
         "' was used";
}

}  // namespace tpd
