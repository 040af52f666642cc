#include "erasers/BrowserJson.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace nimbrel {

namespace {

// A member met in the text: its name, where its value lies, and the value
// itself when it is a string.
struct Member {
  std::string name;
  std::size_t begin = 0, end = 0;
  std::optional<std::string> text;
};

// A strict reader of JSON that calls `visit` for every member of every
// object, in the order of the text. Nesting deeper than kMaxDepth is taken
// for no JSON, so a hostile file cannot exhaust the stack.
class Reader {
 public:
  Reader(std::string_view text, std::function<void(const Member&)> visit)
      : t_(text), visit_(std::move(visit)) {}

  bool Read() {
    if (t_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    if (!Value(0)) return false;
    Blank();
    return at_ == t_.size();
  }

 private:
  static constexpr int kMaxDepth = 200;

  void Blank() {
    while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\r' || t_[at_] == '\n'))
      ++at_;
  }
  bool Take(char c) {
    Blank();
    if (at_ >= t_.size() || t_[at_] != c) return false;
    ++at_;
    return true;
  }
  static void Utf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  bool Hex4(std::uint32_t& v) {
    if (t_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = t_[at_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < t_.size()) {
      const char c = t_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= t_.size()) return false;
      const char e = t_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t c1 = 0;
          if (!Hex4(c1)) return false;
          if (c1 >= 0xD800 && c1 < 0xDC00 && t_.substr(at_, 2) == "\\u") {
            at_ += 2;
            std::uint32_t c2 = 0;
            if (!Hex4(c2) || c2 < 0xDC00 || c2 >= 0xE000) return false;
            c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
          }
          Utf8(c1, out);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }
  // true, false, null or a number, taken as far as its letters go.
  bool Literal() {
    const std::size_t start = at_;
    while (at_ < t_.size() && (Digit(t_[at_]) || (t_[at_] >= 'a' && t_[at_] <= 'z') ||
                               t_[at_] == 'E' || t_[at_] == '-' || t_[at_] == '+' || t_[at_] == '.'))
      ++at_;
    const std::string_view word = t_.substr(start, at_ - start);
    if (word == "true" || word == "false" || word == "null") return true;
    return !word.empty() && (word[0] == '-' || Digit(word[0]));
  }
  bool Value(int depth, std::optional<std::string>* text = nullptr) {
    if (depth > kMaxDepth) return false;
    Blank();
    if (at_ >= t_.size()) return false;
    const char c = t_[at_];
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      if (text) *text = std::move(s);
      return true;
    }
    if (c == '[') {
      ++at_;
      if (Take(']')) return true;
      do {
        if (!Value(depth + 1)) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '{') {
      ++at_;
      if (Take('}')) return true;
      do {
        Member m;
        if (!String(m.name) || !Take(':')) return false;
        Blank();
        m.begin = at_;
        if (!Value(depth + 1, &m.text)) return false;
        m.end = at_;
        visit_(m);
      } while (Take(','));
      return Take('}');
    }
    return Literal();
  }

  std::string_view t_;
  std::function<void(const Member&)> visit_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<std::string>> JsonStrings(std::string_view json, std::string_view key) {
  std::vector<std::string> out;
  Reader reader(json, [&](const Member& m) {
    if (m.name == key && m.text) out.push_back(*m.text);
  });
  if (!reader.Read()) return std::nullopt;
  return out;
}

std::optional<std::string> JsonEmptied(std::string_view json, const std::vector<std::string>& keys,
                                       std::size_t& emptied) {
  emptied = 0;
  // The outermost values to empty, by where they begin; members are visited
  // innermost first, so an inner one met before its outer one gives way.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  Reader reader(json, [&](const Member& m) {
    if (std::find(keys.begin(), keys.end(), m.name) == keys.end()) return;
    if (json[m.begin] != '[' && json[m.begin] != '{') return;
    std::erase_if(ranges, [&](const auto& r) { return r.first >= m.begin && r.second <= m.end; });
    ranges.emplace_back(m.begin, m.end);
  });
  if (!reader.Read()) return std::nullopt;
  std::sort(ranges.begin(), ranges.end());
  std::string out;
  std::size_t at = 0;
  for (const auto& [begin, end] : ranges) {
    out.append(json.substr(at, begin - at));
    const bool array = json[begin] == '[';
    const std::string_view inner = json.substr(begin + 1, end - begin - 2);
    if (inner.find_first_not_of(" \t\r\n") != std::string_view::npos) ++emptied;
    out += array ? "[]" : "{}";
    at = end;
  }
  out.append(json.substr(at));
  return out;
}

}  // namespace nimbrel
