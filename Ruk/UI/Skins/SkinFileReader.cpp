/*
 * Reads a skin's XML into a resource collection. Each "Item" child of the root element gets a
 * reader function chosen by its ResourceClassName. That function builds the resource from the
 * item's "Resource." attributes through TItemReader, which checks each value and raises
 * ERukSkinFileError naming the attribute and item when one is bad. Items are added inside one
 * update, so listeners hear once even when reading stops on an error.
 */
#include <algorithm>
#include <climits>
#include <functional>

#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/Format.h"
#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/Base64.h"
#include "Ruk/UI/Skins/ColorNames.h"
#include "Ruk/UI/Skins/SkinFile.h"

namespace {
constexpr std::u16string_view kClassPrefix = u"TRukResource";

// Reads the "Resource."-prefixed attributes of one Item element; the item's ID is kept only for
// error messages.
class TItemReader {
 public:
  TItemReader(const TRukXMLNode& node, std::u16string id) : node_(node), id_(std::move(id)) {}

  bool Has(std::u16string_view name) const { return node_.Attributes().Find(Property(name)) != nullptr; }
  std::u16string Text(std::u16string_view name) const { return node_.Attributes().GetValue(Property(name)); }

  // A missing attribute gives the fallback; one that is present but not a whole number within 32
  // bits fails.
  int32_t Integer(std::u16string_view name, int32_t fallback) const {
    if (!Has(name)) return fallback;
    auto value = rukTryStrToInt(rukTrim(Text(name)));
    if (!value || *value < INT32_MIN || *value > INT32_MAX) Fail(name);
    return static_cast<int32_t>(*value);
  }

  // Accepts "True" or "False" as matched by rukSameTextAscii, or "1" or "0"; anything else fails.
  bool Boolean(std::u16string_view name, bool fallback) const {
    if (!Has(name)) return fallback;
    std::u16string text = rukTrim(Text(name));
    if (rukSameTextAscii(text, u"True") || text == u"1") return true;
    if (rukSameTextAscii(text, u"False") || text == u"0") return false;
    Fail(name);
  }

  uint32_t Color(std::u16string_view name, uint32_t fallback) const {
    if (!Has(name)) return fallback;
    auto color = rukColorFromIdent(rukTrim(Text(name)));
    if (!color) Fail(name);
    return *color;
  }

  // Brackets become spaces and the rest is split at commas, so "[fsBold, fsItalic]" gives fsBold |
  // fsItalic and "[]" gives 0; an unknown flag fails.
  uint32_t FontStyle(std::u16string_view name) const {
    uint32_t style = 0;
    std::u16string text = Text(name);
    for (char16_t& c : text)
      if (c == '[' || c == ']') c = ' ';
    for (const std::u16string& part : rukSplit(text, ',')) {
      std::u16string flag = rukTrim(part);
      if (flag.empty()) continue;
      if (rukSameTextAscii(flag, u"fsBold")) style |= fsBold;
      else if (rukSameTextAscii(flag, u"fsItalic")) style |= fsItalic;
      else if (rukSameTextAscii(flag, u"fsUnderline")) style |= fsUnderline;
      else if (rukSameTextAscii(flag, u"fsStrikeOut")) style |= fsStrikeOut;
      else Fail(name);
    }
    return style;
  }

  [[noreturn]] void Fail(std::u16string_view name) const {
    throw ERukSkinFileError(u"The value of \"" + Property(name) + u"\" of \"" + id_ + u"\" is not valid");
  }

 private:
  static std::u16string Property(std::u16string_view name) { return u"Resource." + std::u16string(name); }
  const TRukXMLNode& node_;
  std::u16string id_;
};

std::unique_ptr<TRukResource> ReadColor(const TItemReader& in) {
  auto color = std::make_unique<TRukResourceColor>();
  color->SetValue(in.Color(u"Value", kRukColorNull));
  color->AllowColoration = in.Boolean(u"AllowColoration", true);
  // Out-of-range opacities are clamped, so 300 becomes 255 and -5 becomes 0.
  color->Opacity = static_cast<uint8_t>(std::clamp(in.Integer(u"Opacity", 255), 0, 255));
  return color;
}

std::unique_ptr<TRukResource> ReadFont(const TItemReader& in) {
  auto font = std::make_unique<TRukResourceFont>();
  TRukFontValue& value = font->Local();
  uint32_t present = 0;
  // Besides saying whether to read a property, this records in present each property the item
  // states.
  auto note = [&](std::u16string_view name, uint32_t flag) {
    if (in.Has(name)) present |= flag;
    return in.Has(name);
  };
  if (note(u"Name", fvName)) value.Name = in.Text(u"Name");
  if (note(u"Size", fvSize)) value.Size = in.Integer(u"Size", value.Size);
  if (note(u"Height", fvHeight)) value.Height = in.Integer(u"Height", 0);
  if (note(u"Style", fvStyle)) value.Style = in.FontStyle(u"Style");
  if (note(u"Color", fvColor)) value.Color = in.Color(u"Color", value.Color);
  if (note(u"Quality", fvQuality)) value.Quality = in.Integer(u"Quality", 0);
  font->ColorID = in.Text(u"ColorID");
  font->AllowColoration = in.Boolean(u"AllowColoration", true);
  // A font that refers to another overrides only the values it states.
  font->AssignedValues = static_cast<uint32_t>(in.Integer(u"AssignedValues", static_cast<int32_t>(present)));
  return font;
}

std::unique_ptr<TRukResource> ReadMargins(const TItemReader& in) {
  auto margins = std::make_unique<TRukResourceMargins>();
  // All is the fallback for each side, so All="4" Left="2" gives a left margin of 2 and 4 for the
  // others.
  int32_t all = in.Integer(u"All", 0);
  margins->Local = {in.Integer(u"Left", all), in.Integer(u"Top", all), in.Integer(u"Right", all),
                    in.Integer(u"Bottom", all)};
  return margins;
}

std::unique_ptr<TRukResource> ReadInteger(const TItemReader& in) {
  auto integer = std::make_unique<TRukResourceInteger>();
  integer->Local = in.Integer(u"Value", 0);
  return integer;
}

std::unique_ptr<TRukResource> ReadTexture(const TItemReader& in) {
  auto texture = std::make_unique<TRukResourceTexture>();
  if (in.Has(u"Data")) {
    // Text that isn't valid Base64 fails as a bad "Data" value before any image is loaded.
    auto bytes = rukBase64Decode(in.Text(u"Data"));
    if (!bytes) in.Fail(u"Data");
    TRukMemoryStream stream(std::move(*bytes));
    texture->LocalImages().LoadFromStream(stream);
  }
  texture->Scalable = in.Boolean(u"Scalable", true);
  texture->Overriden = in.Boolean(u"Overriden", false);
  texture->AllowColoration = in.Boolean(u"AllowColoration", true);
  texture->FrameIndex = in.Integer(u"FrameIndex", -1);
  return texture;
}

using TResourceReader = std::unique_ptr<TRukResource> (*)(const TItemReader&);

TResourceReader ReaderFor(const std::u16string& className) {
  // The prefix is added when missing, so "Color" and "TRukResourceColor" choose the same reader;
  // the error names the class as it was written.
  std::u16string name = rukStartsText(kClassPrefix, className) ? className : std::u16string(kClassPrefix) + className;
  if (rukSameTextAscii(name, u"TRukResourceColor")) return ReadColor;
  if (rukSameTextAscii(name, u"TRukResourceFont")) return ReadFont;
  if (rukSameTextAscii(name, u"TRukResourceMargins")) return ReadMargins;
  if (rukSameTextAscii(name, u"TRukResourceInteger")) return ReadInteger;
  if (rukSameTextAscii(name, u"TRukResourceTexture")) return ReadTexture;
  throw ERukSkinFileError(rukFormat(u"The %s is not valid resource", className));
}

// Pairs BeginUpdate with EndUpdate for a scope, including when an exception leaves it.
class TUpdateScope {
 public:
  explicit TUpdateScope(TRukResourceCollection& collection) : collection_(collection) { collection_.BeginUpdate(); }
  ~TUpdateScope() { collection_.EndUpdate(); }

 private:
  TRukResourceCollection& collection_;
};
}  // namespace

void rukReadSkinFile(TRukStream& stream, TRukResourceCollection& collection) {
  TRukXMLDocument document;
  document.LoadFromStream(stream);
  TRukXMLNode* root = document.Nodes(0);
  // A document with no root element fails before any item is added.
  if (!root) throw ERukSkinFileError(u"The skin holds no resources");
  TUpdateScope update(collection);
  for (int i = 0; i < root->Count(); ++i) {
    const TRukXMLNode& node = *root->Nodes(i);
    // Children that are not Item elements are skipped.
    if (!rukXMLSameName(node.NodeName(), u"Item")) continue;
    std::u16string id = node.Attributes().GetValue(u"ID");
    TItemReader reader(node, id);
    std::unique_ptr<TRukResource> resource = ReaderFor(node.Attributes().GetValue(u"ResourceClassName"))(reader);
    // "ID" is read as "Resource.ID": the resource's own reference ID, separate from the item ID it
    // is stored under.
    resource->SetID(reader.Text(u"ID"));
    collection.Add(std::move(id), std::move(resource));
  }
}

void TRukResourceCollection::LoadFromStream(TRukStream& stream) {
  // The outer update wraps both Clear and the read, so listeners hear once for the two; after a
  // failure the items read so far stay.
  TUpdateScope update(*this);
  Clear();
  rukReadSkinFile(stream, *this);
}
