/*
 * Maps a regular file read-only and hands it out as an object that owns the mapping. The view from
 * bytes() points into that memory, so it must not outlive the object. A failure at any step gives
 * a null pointer.
 */
#include "platform/mapped_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpd {

namespace {

class Mapping : public MappedFile {
 public:
  Mapping(void* at, std::size_t size) : at_(at), size_(size) {}
  ~Mapping() override {
    // Size 0 means nothing was mapped.
    if (size_) munmap(at_, size_);
  }
  // A copy would unmap the same memory twice.
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  std::string_view bytes() const override { return {static_cast<const char*>(at_), size_}; }

 private:
  void* at_;
  std::size_t size_;
};

}  // namespace

std::unique_ptr<MappedFile> SystemMappedFiles::map(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* at = MAP_FAILED;
  // A folder can be opened for reading too; S_ISREG turns it away.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const auto size = ok ? static_cast<std::size_t>(st.st_size) : 0;
  // A file of no bytes cannot be mapped; it is read as empty.
  if (ok && size > 0) {
    at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ok = at != MAP_FAILED;
  }
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (!ok) return nullptr;
  return std::make_unique<Mapping>(size ? at : nullptr, size);
}

}  // namespace tpd
