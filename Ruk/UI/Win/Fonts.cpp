/*
 * Resolves font faces and creates fonts, caching both. A face that is not installed becomes
 * Tahoma. rukFont keys on name, size, style and DPI, so each DPI gets its own HFONT, and the same
 * handle goes to every caller with that key.
 */
#include "Ruk/UI/Win/Fonts.h"

#include <map>
#include <tuple>

#include "Ruk/Base/Strings.h"

namespace {
int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero stops the enumeration at the first match.
  return 0;
}

bool FaceInstalled(const std::u16string& name) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // Names longer than LF_FACESIZE are truncated.
  lstrcpynW(query.lfFaceName, rukW(name), LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}
}  // namespace

std::u16string rukFontFace(const std::u16string& name) {
  // One result per requested name, including Tahoma substitutions.
  static std::map<std::u16string, std::u16string> faces;
  auto it = faces.find(name);
  if (it != faces.end()) return it->second;
  std::u16string face = FaceInstalled(name) ? name : u"Tahoma";
  faces.emplace(name, face);
  return face;
}

HFONT rukFont(const TRukFontSpec& font, int dpi) {
  using Key = std::tuple<std::u16string, int, bool, bool, bool, int>;
  static std::map<Key, HFONT> fonts;
  Key key{font.Name, font.Size, font.Bold, font.Italic, font.Underline, dpi};
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  LOGFONTW lf{};
  // Points to a negative pixel height, which selects by character height: 9 pt is -12 at 96 DPI
  // and -18 at 144.
  lf.lfHeight = -MulDiv(font.Size, dpi, 72);
  lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.Italic;
  lf.lfUnderline = font.Underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, rukW(rukFontFace(font.Name)), LF_FACESIZE);
  HFONT created = CreateFontIndirectW(&lf);
  fonts.emplace(key, created);
  return created;
}
