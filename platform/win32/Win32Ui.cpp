// The helpers every window of the Win32 user interface shares (Win32Ui.h):
// the handler count, the names and the message by which other processes find
// and call windows, the object a window belongs to, buffered painting and the
// mouse event arguments.
#include <windowsx.h>

#include "platform/win32/Win32Ui.h"

#include "platform/win32/SystemLibrary.h"

namespace nimbrel {

namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

}  // namespace

HandlerScope::HandlerScope() { ++Depth(); }
HandlerScope::~HandlerScope() { --Depth(); }
bool HandlerScope::Idle() { return Depth() == 0; }

UINT ComeForwardMessage() {
  static const UINT message = RegisterWindowMessageA("NimbrelSoft.Nimbrel.ComeForward");
  return message;
}

UINT ListLineMessage() {
  static const UINT message = RegisterWindowMessageA("NimbrelSoft.Nimbrel.ListLine");
  return message;
}

ATOM SetName(HWND window, const std::string& name) {
  const ATOM atom = GlobalAddAtomA(name.c_str());
  SetPropA(window, kNameProp, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)));
  return atom;
}

void RemoveName(HWND window, ATOM atom) {
  RemovePropA(window, kNameProp);
  if (atom) GlobalDeleteAtom(atom);
}

void* CreatedFor(HWND hwnd, UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  return reinterpret_cast<void*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void PaintBuffered(HWND hwnd, const std::function<void(HDC, const RECT&)>& paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const RECT& rc = ps.rcPaint;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w > 0 && h > 0) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    // The bitmap holds the part to repaint; the painting is shifted onto it.
    SetViewportOrgEx(mem, -rc.left, -rc.top, nullptr);
    RECT client;
    GetClientRect(hwnd, &client);
    paint(mem, client);
    SetViewportOrgEx(mem, 0, 0, nullptr);
    BitBlt(dc, rc.left, rc.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  EndPaint(hwnd, &ps);
}

namespace {

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DisplayScale::kBaseDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi;
}

int MonitorDpi(HMONITOR monitor) {
  // GetDpiForMonitor, MDT_EFFECTIVE_DPI: Windows 8.1 and later.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpi = SystemFunction<GetDpiForMonitorFn>("shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (getDpi && monitor && SUCCEEDED(getDpi(monitor, 0, &x, &y)) && y) return static_cast<int>(y);
  return SystemDpi();
}

}  // namespace

DisplayScale WindowScale(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = SystemFunction<GetDpiForWindowFn>("user32.dll", "GetDpiForWindow");
  if (getDpi && window)
    if (const UINT dpi = getDpi(window)) return DisplayScale::FromDpi(static_cast<int>(dpi));
  return DisplayScale::FromDpi(MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
}

DisplayScale ScaleAt(POINT point) {
  return DisplayScale::FromDpi(MonitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY)));
}

MouseEvent MouseArgs(int button, WPARAM keys, LPARAM point, const DisplayScale& scale) {
  MouseEvent e;
  e.button = button;
  e.shift = ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
            (GetKeyState(VK_MENU) < 0 ? 4 : 0);
  e.x = scale.Twips(GET_X_LPARAM(point));
  e.y = scale.Twips(GET_Y_LPARAM(point));
  return e;
}

int ButtonsDown(WPARAM keys) {
  return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
         ((keys & MK_MBUTTON) ? 4 : 0);
}

}  // namespace nimbrel
