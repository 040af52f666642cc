// Win32 implementation of platform/Shell.h.
#include "platform/win32/Win32Platform.h"

#include "platform/Controls.h"
#include "platform/Path.h"
#include "platform/win32/SystemLibrary.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

#undef FindExecutable

namespace nimbrel {

namespace {

// An empty text is passed as no text, so the shell uses its default.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The known-folder ids (shlobj's FOLDERID_*), written out: they are only
// looked up at run time.
const GUID kDownloads = {
    0x374DE290, 0x123F, 0x4565, {0x91, 0x64, 0x39, 0xC4, 0x92, 0x5E, 0x46, 0x7B}};
const GUID kLocalAppDataLow = {
    0xA520A1A4, 0x1780, 0x4FF6, {0xBD, 0x18, 0x16, 0x73, 0x43, 0xC5, 0xAF, 0x16}};
const GUID kPublic = {
    0xDFDF76A2, 0xC82A, 0x4D63, {0x90, 0x6A, 0x56, 0x44, 0xAC, 0x45, 0x73, 0x85}};
const GUID kUserProfiles = {
    0x0762D272, 0xC50A, 0x4BB0, {0xA3, 0x82, 0x69, 0x7D, 0xCD, 0x72, 0x9B, 0x80}};

// KF_FLAG_DONT_VERIFY, which headers for Windows XP do not declare.
constexpr DWORD kDontVerify = 0x4000;

// SHGetKnownFolderPath (Windows Vista and later) without creating the folder,
// in the ANSI code page; empty where the function or the folder is unknown.
std::string KnownFolderById(const GUID& id) {
  using Api = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
  static const auto api = reinterpret_cast<Api>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("shell32.dll"), "SHGetKnownFolderPath")));
  PWSTR wide = nullptr;
  if (!api || FAILED(api(id, kDontVerify, nullptr, &wide)) || !wide) {
    CoTaskMemFree(wide);
    return std::string();
  }
  std::string out = NoThrow(std::string(), [&] {
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
  });
  CoTaskMemFree(wide);
  return out;
}

// "ProgramFilesDir" of the 64-bit registry view, which a 32-bit program on
// 64-bit Windows reaches only by asking for it; 32-bit Windows ignores the ask.
std::string NativeProgramFiles() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0,
                    KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
    return std::string();
  char buffer[MAX_PATH + 1] = {};
  DWORD type = 0, size = MAX_PATH;
  const LONG rc = RegQueryValueExA(key, "ProgramFilesDir", nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return std::string();
  return NoThrow(std::string(), [&] { return std::string(buffer); });
}


// The id of the button added to the Open dialog; the dialog's own controls
// use none near it.
constexpr WORD kFolderButton = 0x3FF0;

// An in-memory dialog template holding one push button, which the Open
// dialog places below its own controls: DLGTEMPLATE, its font and the
// DLGITEMTEMPLATE written out word by word, the item aligned on a DWORD.
std::vector<WORD> FolderButtonTemplate(const std::string& caption) {
  std::vector<WORD> t;
  const auto dword = [&t](DWORD v) {
    t.push_back(LOWORD(v));
    t.push_back(HIWORD(v));
  };
  const auto text = [&t](std::string_view s) {
    for (char c : s) t.push_back(static_cast<unsigned char>(c));
    t.push_back(0);
  };
  // In the dialog's own font, so the button matches Open and Cancel.
  dword(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT);
  dword(0);
  t.insert(t.end(), {1, 0, 0, 200, 18, 0, 0, 0, 8});  // one item; x y cx cy; no menu, class, title; 8 pt
  text("MS Shell Dlg");
  if (t.size() % 2) t.push_back(0);
  dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  dword(0);
  t.insert(t.end(), {0, 2, 80, 14, kFolderButton, 0xFFFF, 0x0080});  // x y cx cy id; a button
  text(caption);
  t.push_back(0);  // no creation data
  return t;
}

// The hook of the Open dialog: the added button takes the folder shown and
// closes the dialog; the button stands under the dialog's Cancel button.
UINT_PTR CALLBACK FolderButtonHook(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND dialog = GetParent(child);
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(child, DWLP_USER, reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
  } else if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE) {
    RECT cancel, button;
    const HWND own = GetDlgItem(child, kFolderButton);
    if (GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel) && GetWindowRect(own, &button)) {
      MapWindowPoints(nullptr, child, reinterpret_cast<POINT*>(&cancel), 2);
      MapWindowPoints(nullptr, child, reinterpret_cast<POINT*>(&button), 2);
      const int width = button.right - button.left;
      SetWindowPos(own, nullptr, cancel.right - width, button.top, width,
                   button.bottom - button.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else if (msg == WM_COMMAND && LOWORD(wParam) == kFolderButton) {
    char path[MAX_PATH] = {};
    // A folder outside the file system (Computer, Network) has no path.
    if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path)) > 1) {
      *reinterpret_cast<std::string*>(GetWindowLongPtrA(child, DWLP_USER)) = path;
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    } else {
      MessageBeep(MB_ICONWARNING);
    }
    return TRUE;
  }
  return FALSE;
}

// The Open dialog's answer with several files: the folder, then each name,
// each ended by a NUL, the list by a second one; with one file, its path.
std::vector<std::string> ChosenPaths(const char* answer) {
  std::vector<std::string> parts;
  for (const char* p = answer; *p; p += std::strlen(p) + 1) parts.emplace_back(p);
  if (parts.size() <= 1) return parts;
  std::vector<std::string> paths;
  const std::string folder = EnsureTrailingBackslash(parts[0]);
  for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
  return paths;
}

}  // namespace

bool Win32Shell::FlushDnsCache() {
  using Flush = BOOL(WINAPI*)();
  const auto flush = SystemFunction<Flush>("dnsapi.dll", "DnsFlushResolverCache");
  return flush && flush();
}

bool Win32Shell::EmptyRecycleBin(std::uintptr_t owner) {
  return SUCCEEDED(SHEmptyRecycleBinA(reinterpret_cast<HWND>(owner), nullptr,
                                      SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI));
}

std::uint64_t Win32Shell::RecycleBinItems() {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  if (FAILED(SHQueryRecycleBinA(nullptr, &info)) || info.i64NumItems < 0) return 0;
  return static_cast<std::uint64_t>(info.i64NumItems);
}

std::string Win32Shell::SpecialFolder(int csidl) {
  char buffer[MAX_PATH + 1] = {};
  if (!SHGetSpecialFolderPathA(nullptr, buffer, csidl, FALSE)) return std::string();
  return NoThrow(std::string(), [&] { return std::string(buffer); });
}

std::string Win32Shell::KnownFolderPath(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::Downloads:
      return KnownFolderById(kDownloads);
    case KnownFolder::LocalAppDataLow:
      return KnownFolderById(kLocalAppDataLow);
    case KnownFolder::Public:
      return KnownFolderById(kPublic);
    case KnownFolder::UserProfiles:
      return KnownFolderById(kUserProfiles);
    case KnownFolder::ProgramFilesNative:
      return NativeProgramFiles();
  }
  return std::string();
}

std::intptr_t Win32Shell::Execute(std::uintptr_t owner, const std::string& verb,
                                  const std::string& file, const std::string& parameters,
                                  const std::string& folder, int show) {
  HINSTANCE rc = ShellExecuteA(reinterpret_cast<HWND>(owner), OrNull(verb), file.c_str(),
                               OrNull(parameters), OrNull(folder), show);
  return reinterpret_cast<std::intptr_t>(rc);
}

std::intptr_t Win32Shell::FindExecutable(const std::string& file, std::string& program) {
  // The function writes up to MAX_PATH characters, whatever the caller expects.
  char buffer[MAX_PATH + 1] = {};
  HINSTANCE rc = FindExecutableA(file.c_str(), nullptr, buffer);
  const auto code = reinterpret_cast<std::intptr_t>(rc);
  buffer[MAX_PATH] = '\0';
  NoThrow(false, [&] {
    program = code > 32 ? std::string(buffer) : std::string();
    return true;
  });
  return code;
}

bool Win32Shell::NotifyIcon(NotifyIconAction action, std::uintptr_t window,
                            const std::string& tip) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  // The first form of the record, which every shell from Windows 95 on reads.
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = hwnd;
  data.uID = 1;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kNotifyIconMessage;
  data.hIcon = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (!data.hIcon) data.hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM));
  if (!data.hIcon) data.hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
  // At most 63 characters, so the terminating NUL always fits the 64 bytes.
  lstrcpynA(data.szTip, tip.c_str(), sizeof data.szTip);
  return Shell_NotifyIconA(action == NotifyIconAction::Add ? NIM_ADD : NIM_DELETE, &data) != FALSE;
}

std::vector<std::string> Win32Shell::ChooseFilesOrFolder(std::uintptr_t owner,
                                                     const std::string& title,
                                                     const std::string& folderButton) {
  return NoThrow(std::vector<std::string>(), [&] {
    const std::vector<WORD> layout = FolderButtonTemplate(folderButton);
    // The template is handed over as a fixed memory block, whose handle is its address.
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, layout.size() * sizeof(WORD));
    if (!block) return std::vector<std::string>();
    std::memcpy(block, layout.data(), layout.size() * sizeof(WORD));
    std::vector<char> answer(64 * 1024, '\0');
    std::string folder;
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = reinterpret_cast<HWND>(owner);
    dialog.hInstance = static_cast<HINSTANCE>(block);
    dialog.lpstrFilter = "All files\0*.*\0";
    dialog.lpstrFile = answer.data();
    dialog.nMaxFile = static_cast<DWORD>(answer.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                   OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NODEREFERENCELINKS |
                   OFN_DONTADDTORECENT | OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
    dialog.lpfnHook = FolderButtonHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(&folder);
    const bool chosen = GetOpenFileNameA(&dialog) != FALSE;
    GlobalFree(block);
    if (!folder.empty()) return std::vector<std::string>{folder};
    return chosen ? ChosenPaths(answer.data()) : std::vector<std::string>();
  });
}

}  // namespace nimbrel
