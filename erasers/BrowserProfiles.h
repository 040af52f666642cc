// Today's browsers and where each keeps its profiles: found through the
// shell's roaming and local application-data folders, which Windows XP has
// too ("Application Data" and "Local Settings\Application Data").
//
// Nothing here leads through a link: a folder on the way from the
// application-data folder to a profile that is a link (symbolic link,
// junction) leaves that profile out, and its cache folder too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Context.h"

namespace nimbrel {

// A browser: its place in kTodaysBrowsers. The first six are named, as the
// program's own code names them; the others are known by their entry alone.
enum class TodaysBrowser : std::uint8_t { Chrome, Edge, Brave, Vivaldi, OperaStable, Firefox };
enum class BrowserCategory { History, Cookies, Cache, Sessions, SiteData, FormData };

// Whose profiles a browser keeps: Chromium's ("User Data" with its Default
// and Profile N folders) or Firefox's (profiles.ini and its Profiles).
enum class BrowserFamily { Chromium, Firefox };
// Where its folders lie: below the local application-data folder, or below
// the roaming one with the cache at the same path below the local one.
enum class BrowserBase { Local, Roaming };

struct BrowserEntry {
  const char* name;     // as the user knows it: "Chrome", "Opera"
  const char* rowName;  // its to-be-erased rows begin so ("Opera Stable Cache"); its settings
                        // keys hold it without blanks ("chkOperaStableCache")
  BrowserFamily family;
  BrowserBase base;
  // Below the base: Chromium's data folders ("User Data"), Firefox's folder
  // of profiles.ini.
  std::array<const char*, 2> folders;
  std::array<const char*, 2> processes;  // the executables of its processes
};

// Every browser, in the order of its rows; adding a browser is adding its line.
inline constexpr auto kTodaysBrowsers = std::to_array<BrowserEntry>({
    {"Chrome", "Chrome", BrowserFamily::Chromium, BrowserBase::Local,
     {"Google\\Chrome\\User Data"}, {"chrome.exe"}},
    {"Edge", "Edge", BrowserFamily::Chromium, BrowserBase::Local,
     {"Microsoft\\Edge\\User Data"}, {"msedge.exe"}},
    {"Brave", "Brave", BrowserFamily::Chromium, BrowserBase::Local,
     {"BraveSoftware\\Brave-Browser\\User Data"}, {"brave.exe"}},
    {"Vivaldi", "Vivaldi", BrowserFamily::Chromium, BrowserBase::Local, {"Vivaldi\\User Data"},
     {"vivaldi.exe"}},
    // Opera keeps its first profile in the data folder itself; its rows are
    // not "Opera Cache" and "Opera Cookies", which are Opera 7's.
    {"Opera", "Opera Stable", BrowserFamily::Chromium, BrowserBase::Roaming,
     {"Opera Software\\Opera Stable", "Opera Software\\Opera GX Stable"}, {"opera.exe"}},
    {"Firefox", "Firefox", BrowserFamily::Firefox, BrowserBase::Roaming, {"Mozilla\\Firefox"},
     {"firefox.exe"}},
    {"Chromium", "Chromium", BrowserFamily::Chromium, BrowserBase::Local, {"Chromium\\User Data"},
     {"chrome.exe"}},
    {"Chrome Beta", "Chrome Beta", BrowserFamily::Chromium, BrowserBase::Local,
     {"Google\\Chrome Beta\\User Data"}, {"chrome.exe"}},
    {"Chrome Dev", "Chrome Dev", BrowserFamily::Chromium, BrowserBase::Local,
     {"Google\\Chrome Dev\\User Data"}, {"chrome.exe"}},
    {"Chrome Canary", "Chrome Canary", BrowserFamily::Chromium, BrowserBase::Local,
     {"Google\\Chrome SxS\\User Data"}, {"chrome.exe"}},
    {"Edge Beta", "Edge Beta", BrowserFamily::Chromium, BrowserBase::Local,
     {"Microsoft\\Edge Beta\\User Data"}, {"msedge.exe"}},
    {"Edge Dev", "Edge Dev", BrowserFamily::Chromium, BrowserBase::Local,
     {"Microsoft\\Edge Dev\\User Data"}, {"msedge.exe"}},
    {"Edge Canary", "Edge Canary", BrowserFamily::Chromium, BrowserBase::Local,
     {"Microsoft\\Edge SxS\\User Data"}, {"msedge.exe"}},
    {"LibreWolf", "LibreWolf", BrowserFamily::Firefox, BrowserBase::Roaming, {"librewolf"},
     {"librewolf.exe"}},
    {"Waterfox", "Waterfox", BrowserFamily::Firefox, BrowserBase::Roaming, {"Waterfox"},
     {"waterfox.exe"}},
    {"Floorp", "Floorp", BrowserFamily::Firefox, BrowserBase::Roaming, {"Floorp"}, {"floorp.exe"}},
    {"Zen", "Zen", BrowserFamily::Firefox, BrowserBase::Roaming, {"zen"}, {"zen.exe"}},
    {"Pale Moon", "Pale Moon", BrowserFamily::Firefox, BrowserBase::Roaming,
     {"Moonchild Productions\\Pale Moon"}, {"palemoon.exe"}},
});

inline constexpr std::array<BrowserCategory, 6> kBrowserCategories = {
    BrowserCategory::History,  BrowserCategory::Cookies,  BrowserCategory::Cache,
    BrowserCategory::Sessions, BrowserCategory::SiteData, BrowserCategory::FormData};

constexpr TodaysBrowser BrowserAt(std::size_t i) { return static_cast<TodaysBrowser>(i); }
// Every browser of the table, in its order.
std::vector<TodaysBrowser> AllBrowsers();
const BrowserEntry& SpecOf(TodaysBrowser browser);
bool IsFirefoxFamily(TodaysBrowser browser);
// "chk" + this + category is a row's settings key: "ChromeBeta", "OperaStable".
std::string BrowserKey(TodaysBrowser browser);
// The class of the browser's top-level windows.
const char* BrowserWindowClass(TodaysBrowser browser);
// "History", "Cookies", "Cache", "Sessions", "Site Data", "Form Data".
const char* CategoryName(BrowserCategory category);
// The same as its settings key spells it: "SiteData" ("chkChromeSiteData").
std::string CategoryKey(BrowserCategory category);

// A folder of the browser and, for its cache, the same folder under the local
// application data (Opera and Firefox keep their profiles in the roaming one);
// the same path where the browser keeps both in one. Either may not exist.
struct BrowserFolder {
  std::string folder;
  std::string cacheFolder;
};

struct BrowserFolders {
  // Chromium's folders above the profiles ("User Data"; Opera's profile
  // folder), which hold the shader caches all profiles share.
  std::vector<BrowserFolder> dataFolders;
  std::vector<BrowserFolder> profiles;
};

// Whether the browser's folder exists: a browser without one is not offered.
bool BrowserInstalled(Context& ctx, TodaysBrowser browser);
// Every profile of the browser that exists and is reached through no link:
//  - Chromium: the sub-folders of its data folder named "Default" or
//    "Profile N", and any other holding a "Preferences" file; Opera's data
//    folder is a profile itself;
//  - Firefox: the profiles profiles.ini lists and the folders under
//    "Profiles", each holding a "prefs.js" (so a damaged profiles.ini leads
//    nowhere else). A relative profile's cache lies below the local folder's
//    "Mozilla\Firefox" at the same path, an absolute one's in the profile.
BrowserFolders FindBrowserFolders(Context& ctx, TodaysBrowser browser);

// Rewrites a plain file of a profile (of one name, reached through no link:
// else "left (refused: link)") with what `change` makes of its text, or
// leaves it when that is none. The new text is written beside it and put in
// its place in one step, as the browsers write theirs. True once rewritten;
// a file that cannot be read or written is left with its line.
bool RewriteProfileFile(Context& ctx, const std::string& path,
                        const std::function<std::optional<std::string>(const std::string&)>& change);

// A profile that Firefox's profiles.ini lists: its Path, with "\" between its
// parts, relative to Firefox's folder or absolute.
struct FirefoxProfileEntry {
  std::string path;
  bool relative = true;
  bool operator==(const FirefoxProfileEntry&) const = default;
};
// The profiles of every "[ProfileN]" section holding a usable Path: with
// IsRelative=1, a path with no drive, no leading "\" and no "." or ".."
// part; otherwise an absolute path at least one folder below a drive or
// share root. Anything else in the text is passed over.
std::vector<FirefoxProfileEntry> ParseProfilesIni(std::string_view text);

}  // namespace nimbrel
