#pragma once
// No C++ exception may cross into Java: the virtual machine would abort. Every native runs its body
// through `atTheEdge`, which catches everything (running out of memory included), logs it in one line and
// gives the neutral answer.
#include <exception>
#include <new>

namespace jnihost {

// One log line naming the native and what escaped. Never throws.
void noteEscapedException(const char* native, const char* what) noexcept;

template <typename Body>
void atTheEdge(const char* native, Body&& body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
    noteEscapedException(native, "out of memory");
  } catch (const std::exception& e) {
    noteEscapedException(native, e.what());
  } catch (...) {
    noteEscapedException(native, "an unknown exception");
  }
}

template <typename Answer, typename Body>
Answer atTheEdge(const char* native, Answer neutral, Body&& body) noexcept {
  Answer answer = neutral;
  atTheEdge(native, [&] { answer = body(); });
  return answer;
}

}  // namespace jnihost
