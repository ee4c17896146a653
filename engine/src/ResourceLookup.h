#pragma once
// For the one log line a loader writes when a resource name gives no full path.
#include <string>

namespace eng {

// "was not found in the search paths", or why the name was refused.
std::string whyNotFound(const std::string& name);

}  // namespace eng
