// The JSON files of a browser's profile that name the sites visited
// (Chromium's "Network Persistent State" and "TransportSecurity") or what the
// user keeps (its "Bookmarks"): read, and rewritten without the named members'
// contents, the rest of the text kept byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

// The string values of every member named `key`, at any depth, unescaped
// (UTF-8); none at all when the text is no JSON.
std::optional<std::vector<std::string>> JsonStrings(std::string_view json, std::string_view key);

// The text with the value of every member named one of `keys` that is an
// array or an object (at any depth) emptied to "[]" or "{}"; `emptied` gets
// how many were not empty already. None when the text is no JSON.
std::optional<std::string> JsonEmptied(std::string_view json, const std::vector<std::string>& keys,
                                       std::size_t& emptied);

}  // namespace nimbrel
