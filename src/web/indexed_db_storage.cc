/*
 * Turns the page's asynchronous file calls into plain blocking ones: each EM_ASYNC_JS function
 * suspends the program until the page's promise settles. Names and bytes cross through the
 * program's heap. A buffer the page side allocates with _malloc belongs to the caller here, which
 * copies it into a string and frees it.
 */
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "web/browser_files.h"

// The page side is web/page/files.js (window.tpdPage.files).
EM_ASYNC_JS(char*, tpd_files_names, (), {
  const all = (await window.tpdPage.files.names()).join("\n");
  const size = lengthBytesUTF8(all) + 1;
  const out = _malloc(size);
  stringToUTF8(all, out, size);
  return out;
});
// Returns 0 when there is no file. An empty file still gets a buffer, thanks to the extra byte,
// and a length of 0.
EM_ASYNC_JS(char*, tpd_files_read, (const char* name, int* length), {
  const bytes = await window.tpdPage.files.read(UTF8ToString(name));
  if (!bytes) return 0;
  const out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAP32[length >> 2] = bytes.length;
  return out;
});
EM_ASYNC_JS(int, tpd_files_write, (const char* name, const char* bytes, int length), {
  return (await window.tpdPage.files.write(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length))) ? 1 : 0;
});
EM_ASYNC_JS(double, tpd_files_free, (), { return await window.tpdPage.files.freeBytes(); });

namespace tpd {

std::vector<std::string> IndexedDbStorage::names() {
  char* joined = tpd_files_names();
  std::vector<std::string> names;
  std::string all = joined ? joined : "";
  std::free(joined);
  for (std::size_t start = 0; start < all.size();) {
    // After the last name find gives npos, which min cuts to the text's size; start then passes
    // the end and the loop stops.
    std::size_t end = std::min(all.find('\n', start), all.size());
    if (end > start) names.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::optional<std::string> IndexedDbStorage::read(const std::string& name) {
  int length = 0;
  char* bytes = tpd_files_read(name.c_str(), &length);
  if (!bytes) return std::nullopt;
  // Built from the length, not up to a terminator, so zero bytes in a file survive.
  std::string out(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  return out;
}

bool IndexedDbStorage::write(const std::string& name, std::string_view bytes) {
  return tpd_files_write(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

double IndexedDbStorage::freeBytes() { return tpd_files_free(); }

}  // namespace tpd
