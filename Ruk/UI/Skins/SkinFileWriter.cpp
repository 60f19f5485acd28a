/*
 * Writes a collection as skin XML that the reader accepts. For each item, WriteProperties picks
 * the resource's kind by its dynamic type and adds "Resource." attributes through TItemWriter.
 * Values equal to what the reader would assume when they are absent are left out. The whole text
 * is built in UTF-16, then converted to UTF-8 and written in a single call.
 */
#include <string>

#include "Ruk/Base/Strings.h"
#include "Ruk/UI/Skins/Base64.h"
#include "Ruk/UI/Skins/ColorNames.h"
#include "Ruk/UI/Skins/SkinFile.h"

namespace {
// Escapes the characters that would end a double-quoted attribute value or break a tag.
std::u16string Escaped(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case '&': out += u"&amp;"; break;
      case '<': out += u"&lt;"; break;
      case '>': out += u"&gt;"; break;
      case '"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string Bool(bool value) { return value ? u"True" : u"False"; }

// Flags are written in fixed order between brackets, so fsBold | fsUnderline gives
// "[fsBold,fsUnderline]" and 0 gives "[]"; the reader accepts both forms back.
std::u16string FontStyle(uint32_t style) {
  std::u16string text;
  auto add = [&](uint32_t flag, const char16_t* name) {
    if (!(style & flag)) return;
    if (!text.empty()) text += u",";
    text += name;
  };
  add(fsBold, u"fsBold");
  add(fsItalic, u"fsItalic");
  add(fsUnderline, u"fsUnderline");
  add(fsStrikeOut, u"fsStrikeOut");
  return u"[" + text + u"]";
}

class TItemWriter {
 public:
  // Appends one attribute, with a leading space, to the item's attribute text.
  void Add(std::u16string_view name, std::u16string_view value) {
    line_ += u" Resource." + std::u16string(name) + u"=\"" + Escaped(value) + u"\"";
  }
  void Add(std::u16string_view name, int64_t value) { Add(name, rukIntToStr(value)); }
  std::u16string& Line() { return line_; }

 private:
  std::u16string line_;
};

void WriteProperties(const TRukResource& resource, TItemWriter& out) {
  // The resource's reference ID, which the reader reads back from "Resource.ID".
  if (!resource.ID().empty()) out.Add(u"ID", resource.ID());
  if (auto* color = dynamic_cast<const TRukResourceColor*>(&resource)) {
    // A colour that refers to another keeps Value only when it has a colour of its own; the
    // reader's default for a missing Value is kRukColorNull.
    if (resource.ID().empty() || color->LocalValue() != kRukColorNull)
      out.Add(u"Value", rukColorToIdent(color->LocalValue()));
    if (!color->AllowColoration) out.Add(u"AllowColoration", Bool(false));
    if (color->Opacity != 255) out.Add(u"Opacity", color->Opacity);
  } else if (auto* font = dynamic_cast<const TRukResourceFont*>(&resource)) {
    const TRukFontValue& v = font->Local();
    // A font without a reference writes every value; one with a reference writes only the values
    // it overrides.
    uint32_t assigned = resource.ID().empty() ? fvAll : font->AssignedValues;
    if (assigned & fvName) out.Add(u"Name", v.Name);
    if (assigned & fvSize) out.Add(u"Size", v.Size);
    if ((assigned & fvHeight) && v.Height) out.Add(u"Height", v.Height);
    if (assigned & fvStyle) out.Add(u"Style", FontStyle(v.Style));
    if (assigned & fvColor) out.Add(u"Color", rukColorToIdent(v.Color));
    if ((assigned & fvQuality) && v.Quality) out.Add(u"Quality", v.Quality);
    if (!font->ColorID.empty()) out.Add(u"ColorID", font->ColorID);
  } else if (auto* margins = dynamic_cast<const TRukResourceMargins*>(&resource)) {
    const TRukMargins& m = margins->Local;
    // Equal sides are written as All, which the reader spreads back to all four.
    if (m.Left == m.Top && m.Top == m.Right && m.Right == m.Bottom) {
      out.Add(u"All", m.Left);
    } else {
      out.Add(u"Left", m.Left);
      out.Add(u"Top", m.Top);
      out.Add(u"Right", m.Right);
      out.Add(u"Bottom", m.Bottom);
    }
  } else if (auto* integer = dynamic_cast<const TRukResourceInteger*>(&resource)) {
    out.Add(u"Value", integer->Local);
  } else if (auto* texture = dynamic_cast<const TRukResourceTexture*>(&resource)) {
    // The cast is needed because LocalImages is reached only through a non-const texture.
    auto& images = const_cast<TRukResourceTexture*>(texture)->LocalImages();
    // Image data is written unless the texture holds a single empty image.
    if (images.Count() > 1 || !images.Item(0).Empty()) {
      TRukMemoryStream stream;
      images.SaveToStream(stream);
      out.Add(u"Data", rukFromUtf8(rukBase64Encode(stream.Bytes())));
    }
    // Each flag is written only when it differs from the reader's default: Scalable true,
    // Overriden false, AllowColoration true and FrameIndex -1.
    if (!texture->Scalable) out.Add(u"Scalable", Bool(false));
    if (texture->Overriden) out.Add(u"Overriden", Bool(true));
    if (!texture->AllowColoration) out.Add(u"AllowColoration", Bool(false));
    if (texture->FrameIndex != -1) out.Add(u"FrameIndex", texture->FrameIndex);
  }
}
}  // namespace

void rukWriteSkinFile(TRukResourceCollection& collection, TRukStream& stream) {
  std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRukRootResourceCollectionImpl>\n";
  for (int i = 0; i < collection.Count(); ++i) {
    const auto& item = collection.Item(i);
    TItemWriter writer;
    WriteProperties(*item.Resource, writer);
    text += u"  <Item ID=\"" + Escaped(item.ID) + u"\" ResourceClassName=\"" + item.Resource->ClassName() + u"\"" +
            writer.Line() + u"/>\n";
  }
  text += u"</TRukRootResourceCollectionImpl>\n";
  // The text is converted to UTF-8 once, at the end, and matches the encoding the XML declaration
  // states.
  std::string utf8 = rukToUtf8(text);
  stream.WriteBuffer(utf8.data(), utf8.size());
}
