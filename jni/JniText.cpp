/*
 * Converts text between UTF-16 and UTF-8 one code point at a time, and copies Java byte arrays.
 * Reading joins surrogate pairs before encoding; writing decodes and splits code points above
 * 0xFFFF into pairs. Malformed text turns into U+FFFD in both directions instead of failing the
 * call.
 */
#include "JniText.h"

#include "engine/Log.h"

namespace jnihost {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Far above any avatar; a bigger array is refused before it is copied.
constexpr jsize kMaxPhotoBytes = 16 * 1024 * 1024;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits go into the lead byte, then six bits into each
    // following byte.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
    return;
  }
  // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give
  // DE00.
  c -= 0x10000;
  out += char16_t(0xD800 | (c >> 10));
  out += char16_t(0xDC00 | (c & 0x3FF));
}

bool isHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// One code point from `text` at `i` (advanced past it); malformed bytes give U+FFFD and skip one byte.
char32_t decodeUtf8(const std::string& text, size_t& i) {
  const auto lead = uint8_t(text[i]);
  // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence, such as
  // a continuation byte.
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  // The shift keeps only the payload bits: for length 3, 0x7F >> 3 is 0x0F.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = uint8_t(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is tried as a start of its
      // own.
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Smallest code point allowed for each length, indexed by length. C0 80 decodes to 0, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  i += length;
  if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(size_t(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      // The reverse of the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
      ++i;
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

jstring toJavaString(JNIEnv* env, const std::string& utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  // decodeUtf8 moves i forward by at least one byte each time, so the loop needs no step of its
  // own.
  for (size_t i = 0; i < utf8.size();) appendUtf16(units, decodeUtf8(utf8, i));
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

std::optional<std::vector<uint8_t>> toBytes(JNIEnv* env, jbyteArray array) {
  if (!array) return std::nullopt;
  const jsize length = env->GetArrayLength(array);
  if (length > kMaxPhotoBytes) {
    eng::logLine("Photo of %d bytes refused, more than %d", int(length), int(kMaxPhotoBytes));
    // An empty vector rather than nullopt, so a refused photo stays distinct from an absent one.
    return std::vector<uint8_t>{};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
  return bytes;
}

}  // namespace jnihost
