/*
 * Writes the bytes to a temporary file beside the target and renames it over the target, so a
 * failed write leaves the old content in place.
 */
#include "engine/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // Renaming over a device node or a folder would replace it, not write into it.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = "it exists and is not a regular file";
    return false;
  }
  const std::string temporary = path + ".tmp-" + std::to_string(getpid());
  // O_EXCL refuses a leftover of the same name instead of writing into it.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += size_t(n);
  }
  // Saved before close() can change errno; EIO stands in when a short write set none.
  const int writeErrno = written == bytes.size() ? 0 : (errno ? errno : EIO);
  const bool closed = ::close(fd) == 0;
  // The rename runs only after a complete write and a successful close.
  if (writeErrno || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(writeErrno ? writeErrno : errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
