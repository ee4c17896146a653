#pragma once
// A folder of the run's own under the temporary folder, made fresh with mkdtemp: only this user can enter
// it and nothing can be waiting in it (a link planted at a guessable name would redirect what is written
// there). It goes, with everything in it, when the object does.
#include <string>

namespace app {

class PrivateFolder {
 public:
  // "$TMPDIR/quorvex-<kind>-XXXXXX"; path() is empty when it cannot be made (errno says why).
  explicit PrivateFolder(const std::string& kind);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
