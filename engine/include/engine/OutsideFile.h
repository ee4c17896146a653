#pragma once
// Reading a file a person or another program named (a command-line file, a file it names in turn): a
// regular file, or a pipe someone writes into, as a shell's <(...) gives. Nothing here waits for a named
// pipe nobody writes to, reads a folder or a device, or reads more than the caller allows.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// "a folder", "a named pipe", "a device", "a socket", "a link", "a file".
const char* describeFileKind(std::filesystem::file_type type);

struct OutsideFileRead {
  std::optional<std::string> bytes;
  std::string error;  // what was wrong, without the file's name: "is a folder, not a file", ...
};

OutsideFileRead readOutsideFile(const std::string& path, size_t maxBytes);

}  // namespace eng
