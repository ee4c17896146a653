/*
 * Reads a regular file or named pipe whole into memory, up to a byte limit, and gives back either
 * the bytes or a phrase saying why not. The path is opened first and the open descriptor is then
 * asked what it is, so the check and the read concern the same object. The error phrases begin
 * with a verb, as in "is missing", so that a caller can put a name before them.
 */
#include "engine/OutsideFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

namespace fs = std::filesystem;

// A pipe's writer that says nothing for this long is taken as gone.
constexpr int kPipeQuietMs = 10000;

// No case for a link: open() follows links, so fstat() describes what the link points to.
fs::file_type typeOf(mode_t mode) {
  if (S_ISREG(mode)) return fs::file_type::regular;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISFIFO(mode)) return fs::file_type::fifo;
  if (S_ISSOCK(mode)) return fs::file_type::socket;
  if (S_ISCHR(mode)) return fs::file_type::character;
  if (S_ISBLK(mode)) return fs::file_type::block;
  return fs::file_type::unknown;
}

// Owns the descriptor and closes it on every way out of the reader. Copying is barred because two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string tooBig(size_t maxBytes) {
  return "is bigger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

const char* describeFileKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular:
      return "a file";
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::symlink:
      return "a link";
    default:
      return "not a file";
  }
}

OutsideFileRead readOutsideFile(const std::string& path, size_t maxBytes) {
  OutsideFileRead result;
  // Without O_NONBLOCK, opening a named pipe waits until somebody opens it for writing.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    result.error = errno == ENOENT ? "is missing" : std::string("cannot be read: ") + std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    result.error = std::string("cannot be read: ") + std::strerror(errno);
    return result;
  }
  const fs::file_type type = typeOf(info.st_mode);
  // A folder can be opened for reading, so it gets this far and is turned away here by its kind.
  if (type != fs::file_type::regular && type != fs::file_type::fifo) {
    result.error = std::string("is ") + describeFileKind(type) + ", not a file";
    return result;
  }
  // Refuses a large file before reading any of it. A pipe has no size to ask for, so the check in
  // the loop covers it, and also a file that grows meanwhile.
  if (type == fs::file_type::regular && uintmax_t(info.st_size) > maxBytes) {
    result.error = tooBig(maxBytes);
    return result;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n > 0) {
      // Exactly maxBytes still passes. With a limit of 100000, a first piece of 65536 is kept and
      // a second as large is refused.
      if (bytes.size() + size_t(n) > maxBytes) {
        result.error = tooBig(maxBytes);
        return result;
      }
      bytes.append(buffer, size_t(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) {
      result.error = std::string("cannot be read: ") + std::strerror(errno);
      return result;
    }
    // A pipe with a writer that has not written yet.
    pollfd wait{file.get(), POLLIN, 0};
    // The wait starts anew after each piece, so it bounds silence and not the whole read: a slow
    // writer that keeps sending is not cut off.
    if (::poll(&wait, 1, kPipeQuietMs) == 0) {
      result.error = "is a pipe that stayed silent for " + std::to_string(kPipeQuietMs / 1000) + " s";
      return result;
    }
  }
  // A named pipe read before anybody opened it for writing ends at once, empty: nobody writes to it.
  if (type == fs::file_type::fifo && bytes.empty()) {
    result.error = "is a named pipe nobody writes to, not a file";
    return result;
  }
  // Filled only here, so an error never comes with part of the data.
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace eng
