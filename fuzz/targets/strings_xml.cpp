// The localised texts file (Android strings.xml).
#include "FuzzSupport.h"
#include "StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  // The length is passed along, so zero bytes inside the input reach the parser instead of ending
  // the text.
  host::StringTable table =
      host::StringTable::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  (void)table.size();
  return 0;
}
