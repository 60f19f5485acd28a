/*
 * A read-only rich edit that shows RTF or plain text, keeps its colours and zoom in step with the
 * style and the DPI, and opens clicked links. Content given before the inner window exists is kept
 * (the RTF bytes, or the caption) and loaded in InnerCreated. Each load then applies the colours
 * and the zoom again. Zoom is stored as a percent and sent to the window as a ratio over 64.
 */
#include "Ruk/UI/Win/Controls/RichViewer.h"

#include <richedit.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>

#include "Ruk/Base/Strings.h"
#include "Ruk/Base/Win/Shell.h"
#include "Ruk/UI/Win/Fonts.h"
#include "Ruk/UI/Win/SystemLibrary.h"

namespace {
// Read position over an in-memory buffer for EM_STREAMIN; the buffer must outlive the call.
struct StreamReader {
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  auto* reader = reinterpret_cast<StreamReader*>(cookie);
  // Hands out at most the bytes that are left, and a negative request gets none; giving 0 bytes
  // ends the stream.
  size_t n = std::min(static_cast<size_t>(wanted > 0 ? wanted : 0), reader->size - reader->position);
  memcpy(buffer, reader->data + reader->position, n);
  reader->position += n;
  *given = static_cast<LONG>(n);
  return 0;
}

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

TRukRichViewer::TRukRichViewer() {
  // Loads msftedit.dll, the library of the rich edit window class, before any window is made.
  rukSystemLibrary(L"msftedit.dll");
}

DWORD TRukRichViewer::InnerStyle() const { return ES_MULTILINE | ES_READONLY | ES_DISABLENOSCROLL; }

void TRukRichViewer::InnerCreated() {
  HWND w = InnerHandle();
  SendMessageW(w, EM_SETREADONLY, TRUE, 0);
  SendMessageW(w, EM_SETEVENTMASK, 0, ENM_LINK | ENM_CHANGE);
  // The control itself finds addresses in the text and marks them as links.
  SendMessageW(w, EM_AUTOURLDETECT, TRUE, 0);
  // Raises the text limit far above the default, so a large document loads whole.
  SendMessageW(w, EM_EXLIMITTEXT, 0, 2147483646);
  // The DPI at which the zoom was set; DpiChanged scales the zoom from it.
  zoomDpi_ = Dpi();
  if (!pendingRtf_.empty() || !Caption().empty()) {
    // The waiting RTF is loaded only when the last load was RTF; after SetText, the caption wins.
    if (pendingIsRtf_) {
      auto bytes = std::move(pendingRtf_);
      TRukMemoryStream stream(std::move(bytes));
      LoadFromStream(&stream);
    } else {
      SetText(Caption());
    }
  }
  ApplyColors();
  ApplyZoom();
}

void TRukRichViewer::LoadFromStream(TRukStream* stream) {
  if (!stream) return;
  // Reads from the stream's current position to its end.
  std::vector<uint8_t> bytes(static_cast<size_t>(stream->Size() - stream->Position()));
  stream->ReadBuffer(bytes.data(), bytes.size());
  // Before the window exists the bytes wait in pendingRtf_, and a later load replaces bytes that
  // are still waiting.
  if (!InnerHandle()) {
    pendingRtf_ = std::move(bytes);
    pendingIsRtf_ = true;
    return;
  }
  StreamReader reader{bytes.data(), bytes.size()};
  EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&reader), 0, ReadChunk};
  SendMessageW(InnerHandle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
  ApplyColors();
  ApplyZoom();
}

void TRukRichViewer::SetText(const std::u16string& text) {
  // Marks plain text as the latest content, so InnerCreated loads the caption instead of any
  // waiting RTF.
  pendingIsRtf_ = false;
  ApplyPlainTextFont();
  TRukControl::SetCaption(text);
  if (!InnerHandle()) return;
  ApplyColors();
  ApplyZoom();
}

std::u16string TRukRichViewer::Text() {
  if (!InnerHandle()) return Caption();
  // Code page 1200 asks for UTF-16, so the length is counted in UTF-16 units.
  GETTEXTLENGTHEX query{GTL_DEFAULT, 1200};
  LRESULT length = SendMessageW(InnerHandle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  // The buffer size is in bytes: (length+1)*2 leaves room for the terminator.
  GETTEXTEX get{static_cast<DWORD>((length + 1) * 2), GT_DEFAULT, 1200, nullptr, nullptr};
  LRESULT n = SendMessageW(InnerHandle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

void TRukRichViewer::ApplyColors() {
  if (!InnerHandle()) return;
  SendMessageW(InnerHandle(), EM_SETBKGNDCOLOR, 0, ContentColor());
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  format.dwMask = CFM_COLOR;
  format.crTextColor = TextColor();
  SendMessageW(InnerHandle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

// Plain text has no fonts of its own: it takes the control's font in points,
// which the text window draws at its DPI as it does the fonts of rich text.
// Its built-in default keeps the size of the system font at 96 DPI.
void TRukRichViewer::ApplyPlainTextFont() {
  if (!InnerHandle()) return;
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  format.dwMask = CFM_FACE | CFM_SIZE;
  format.yHeight = Font().Size * 20;  // twips
  lstrcpynW(format.szFaceName, rukW(rukFontFace(Font().Name)), LF_FACESIZE);
  SendMessageW(InnerHandle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

int TRukRichViewer::ZoomNumerator(int percent) {
  // Numerator over 64: 100% gives 63+1=64, 50% gives 32.5, which rounds half to even to 32, and
  // 200% gives 128.
  int numerator = percent <= 100 ? RoundHalfEven(percent * 0.63 + 1) : RoundHalfEven(percent * 0.64);
  // 0 marks a refused zoom: a numerator outside 2..4095 is refused, so 0% (numerator 1) fails.
  return numerator >= 2 && numerator <= 4095 ? numerator : 0;
}

bool TRukRichViewer::SetZoom(int percent) {
  if (ZoomNumerator(percent) == 0) return false;
  zoom_ = percent;
  ApplyZoom();
  return true;
}

void TRukRichViewer::ApplyZoom() {
  if (!InnerHandle()) return;
  int numerator = ZoomNumerator(zoom_);
  // A stored zoom that maps to 0 leaves the window's zoom unchanged.
  if (numerator) SendMessageW(InnerHandle(), EM_SETZOOM, numerator, 64);
}

void TRukRichViewer::StyleChanged() {
  ApplyColors();
  TRukCustomMemo::StyleChanged();
}

void TRukRichViewer::DpiChanged() {
  int dpi = Dpi();
  // Scales the percent by the DPI ratio, so 100% at 96 DPI becomes 150% at 144. When the result is
  // refused, zoom_ is kept but zoomDpi_ still moves to the new DPI.
  if (zoomDpi_ && dpi != zoomDpi_) SetZoom(zoom_ * dpi / zoomDpi_);
  zoomDpi_ = dpi;
}

bool TRukRichViewer::InnerNotify(NMHDR* header, LRESULT& result) {
  if (header->code != EN_LINK) return false;
  auto* link = reinterpret_cast<ENLINK*>(header);
  // Only a left-button release opens the link; the other mouse messages over a link are consumed
  // with result 0.
  if (link->msg == WM_LBUTTONUP) OpenLink(link->chrg.cpMin, link->chrg.cpMax);
  result = 0;
  return true;
}

// Lines of rich text differ in height: the visible ones are counted from the
// first to the one at the bottom of the window.
TRukCustomMemo::TLineState TRukRichViewer::LineState() {
  TLineState state;
  HWND w = InnerHandle();
  if (!w) return state;
  state.Count = static_cast<int>(SendMessageW(w, EM_GETLINECOUNT, 0, 0));
  state.First = static_cast<int>(SendMessageW(w, EM_GETFIRSTVISIBLELINE, 0, 0));
  RECT client;
  GetClientRect(w, &client);
  // A point just inside the bottom-left corner of the window finds the last visible character.
  POINTL bottom{1, client.bottom - 1};
  LRESULT character = SendMessageW(w, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&bottom));
  int last = static_cast<int>(SendMessageW(w, EM_EXLINEFROMCHAR, 0, character));
  state.Visible = last >= state.Count - 1 ? state.Count - state.First : std::max(1, last - state.First);
  return state;
}

void TRukRichViewer::OpenLink(long first, long last) {
  if (last <= first) return;
  // The extra element holds the terminator EM_GETTEXTRANGE writes; the resize keeps only the
  // copied characters.
  std::u16string text(static_cast<size_t>(last - first) + 1, u'\0');
  TEXTRANGEW request{{first, last}, reinterpret_cast<wchar_t*>(text.data())};
  LRESULT n = SendMessageW(InnerHandle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
  text.resize(static_cast<size_t>(n));
  if (text.empty()) return;
  if (OnLinkExecute && OnLinkExecute(text)) return;
  // Any link the handler does not take is handed to the shell.
  rukShellExecute(text);
}
