/*
 * Mkdtemp fills in the XXXXXX of the pattern in place, so path_ is set only on success and the
 * destructor removes nothing after a failure.
 */
#include "PrivateFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace app {

namespace fs = std::filesystem;

PrivateFolder::PrivateFolder(const std::string& kind) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / ("quorvex-" + kind + "-XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace app
