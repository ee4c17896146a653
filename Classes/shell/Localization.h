#pragma once
// Every text the player reads, fetched from the host by upper-case key at the moment it is shown.
class Localization {
 public:
  // UTF-8, never null: the host's text, or the key itself (with a log line) when the host has none or
  // sends broken UTF-8. The host is asked on every call; the pointer stays valid for the rest of the run.
  static const char* getString(const char* key);
};
