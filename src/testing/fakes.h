// Test support: the scripted twins of the ports the main sequence, the
// offers, the report and the document use (printer, data files and folder,
// pictures, mapped files), and the standard initial data of the examples.
// Header only.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/raster.h"
#include "dialogue/design_state.h"
#include "ports/data_files.h"
#include "ports/directory.h"
#include "ports/mapped_files.h"
#include "ports/picture_display.h"
#include "ports/report_printer.h"

namespace tpd {

// The network and motor of the examples (380 V 50 Hz, 5.5 kW 220 V 30 A), in
// file order, and the keys that type them into the entry form.
inline constexpr InitialData kStandardData = {380, 50, 10,   5.5f, 30,  1000, 220, 2, 1,
                                              .5f, 6,  .01f, 3,    .1f, 10,   3,   50};
inline constexpr std::string_view kStandardKeys =
    "380\n50\n10\n5.5\n30\n1000\n220\n2\n1\n.5\n6\n.01\n3\n.1\n10\n3\n50\n";

// Keeps what the report writes and what had been written when close()
// came; close() returns `outcome`.
struct RecordingPrinter : ReportPrinter {
  void text(std::string_view utf8) override { out += utf8; }
  void lineEnd() override {
    out += '\n';
    ++lines;
  }
  PrintOutcome close() override {
    closed = true;
    closedAfter = out;
    return outcome;
  }
  PrintOutcome outcome;
  std::string out;
  std::string closedAfter;
  int lines = 0;
  bool closed = false;
};

// A folder in memory: the listing (every name for "*.*", the .DAT files for
// any other pattern, 4096 bytes free) and the data files; a full folder
// refuses every write.
struct MemoryFolder : Directory, DataFiles {
  std::optional<DirectoryListing> list(std::string_view pattern) override {
    DirectoryListing l;
    for (const auto& [name, bytes] : files)
      if (pattern == "*.*" || name.ends_with(".DAT")) l.names.push_back(name);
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

// Keeps every raster shown, and the order of show and hide.
struct RecordingPictures : PictureDisplay {
  void show(const Raster& raster) override {
    shown.push_back(raster);
    events += "show ";
  }
  void hide() override { events += "hide "; }
  std::vector<Raster> shown;
  std::string events;
};

// Files held in memory by path, mapped as they are; the paths asked for,
// in order.
struct MemoryMappedFiles : MappedFiles {
  struct Held : MappedFile {
    explicit Held(std::string_view b) : held(b) {}
    std::string_view bytes() const override { return held; }
    std::string_view held;
  };
  std::unique_ptr<MappedFile> map(const std::string& path) override {
    asked.push_back(path);
    const auto it = files.find(path);
    return it == files.end() ? nullptr : std::make_unique<Held>(it->second);
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
};

// The files on disk, each read whole when it is asked for (the document's
// tests with the real font files); null for a file that cannot be opened.
struct FilesReadWhole : MappedFiles {
  struct Read : MappedFile {
    std::string_view bytes() const override { return held; }
    std::string held;
  };
  std::unique_ptr<MappedFile> map(const std::string& path) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto file = std::make_unique<Read>();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    file->held = bytes.str();
    return file;
  }
};

}  // namespace tpd
