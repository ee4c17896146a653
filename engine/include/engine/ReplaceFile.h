#pragma once
// Writing a whole file safely: a temporary file beside `path` (created anew, so no link there is followed)
// renamed into place, so the path holds either its old content or the whole new file, and a failure never
// touches what was there. A link at `path` itself is replaced, not written through.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace eng
