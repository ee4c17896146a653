#pragma once
// The build's version line: a recording made by one build is only replayed by the same build, since any
// change to the rules can make the same touches end differently.

namespace app {

// "quorvex <version> <commit>".
const char* buildVersion();

}  // namespace app
