/*
 * Reads the two binary document forms into a node tree. Each loader copies the rest of the stream
 * into a byte cursor and then recurses through the children lists, with the depth checked at each
 * level. SXML keeps element and attribute names in a table at the end of the data, and that table
 * is read before the tree. BXML stores each name inline.
 */
#include "Ruk/Base/FileFormats/XML/BinaryLoader.h"

#include <cstring>
#include <string>
#include <vector>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/Format.h"
#include "Ruk/Base/Platform/SystemText.h"

namespace {
// Bytes of the stream after the magic, read with bounds checks.
class TByteCursor {
 public:
  // Read may deliver fewer bytes than were asked for, so the buffer is shrunk to what actually
  // arrived.
  explicit TByteCursor(TRukStream& stream) {
    int64_t remaining = stream.Size() - stream.Position();
    if (remaining > 0) {
      data_.resize(static_cast<size_t>(remaining));
      data_.resize(stream.Read(data_.data(), data_.size()));
    }
  }
  size_t Remaining() const { return data_.size() - pos_; }
  size_t Position() const { return pos_; }
  void SetPosition(uint64_t pos) {
    if (pos > data_.size()) throw ERukStreamReadError();
    pos_ = static_cast<size_t>(pos);
  }
  const uint8_t* Take(size_t count) {
    if (count > Remaining()) throw ERukStreamReadError();
    const uint8_t* p = data_.data() + pos_;
    pos_ += count;
    return p;
  }
  uint8_t Byte() { return *Take(1); }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    // Every multi-byte integer is little-endian.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    // The top byte is widened to uint32_t first: an int shifted left by 24 would overflow for
    // bytes of 0x80 and above.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  int64_t I64() {
    uint64_t low = U32();
    return static_cast<int64_t>(low | static_cast<uint64_t>(U32()) << 32);
  }
  uint32_t Varint() {
    uint32_t value = 0;
    // There are at most five 7-bit groups, lowest first. Bits of the fifth byte above bit 31 are
    // dropped, and a sixth continuation byte fails the read.
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t b = Byte();
      value |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return value;
    }
    throw ERukStreamReadError();
  }
  // A count of items that each take at least `minBytes` must fit in what is left.
  size_t Count(uint64_t count, size_t minBytes) {
    // Dividing, rather than multiplying, avoids overflow. For example, 1000 items of at least 2
    // bytes need 2000 bytes to remain.
    if (count > Remaining() / minBytes) throw ERukStreamReadError();
    return static_cast<size_t>(count);
  }
  std::u16string Utf16(uint64_t units) {
    // Checking the count with 2 bytes per unit keeps `units * 2` from overflowing.
    const uint8_t* p = Take(Count(units, 2) * 2);
    std::u16string text(static_cast<size_t>(units), u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
    return text;
  }
  std::u16string Name(size_t bytes) {
    const uint8_t* p = Take(bytes);
    std::string_view raw(reinterpret_cast<const char*>(p), bytes);
    std::u16string name;
    if (rukSystemDecode(rukDefaultCodePage(), raw, name)) return name;
    // Bytes the code page does not define keep their values rather than vanish.
    name.assign(raw.begin(), raw.end());
    // On platforms where char is signed, the assignment above turns bytes of 0x80 and above into
    // 0xFFxx. This loop stores each byte's unsigned value, 0..255, instead.
    for (size_t i = 0; i < raw.size(); ++i) name[i] = static_cast<uint8_t>(raw[i]);
    return name;
  }

 private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// These bits must match the encoder's flags in Builders.cpp.
enum : uint8_t { HasAttributes = 1, HasChildren = 2, HasValue = 4 };

void CheckDepth(int depth) {
  // Top-level children are depth 1, and each nested children list adds one.
  if (depth > RukXMLMaxDepth) throw ERukXMLDocument(rukFormat(RukXMLRes::NestingTooDeep, RukXMLMaxDepth));
}

class TSXMLLoader {
 public:
  explicit TSXMLLoader(TRukStream& stream) : in_(stream) {}

  void Load(TRukXMLNode& document) {
    // The offset is counted from the byte after this field. The name table has to be read before
    // the tree, because the tree refers to names by index.
    int64_t tableOffset = in_.I64();
    size_t treeStart = in_.Position();
    if (tableOffset < 0) throw ERukStreamReadError();
    in_.SetPosition(treeStart + static_cast<uint64_t>(tableOffset));
    // Each name takes at least one byte, its length varint.
    size_t count = in_.Count(in_.Varint(), 1);
    names_.reserve(count);
    for (size_t i = 0; i < count; ++i) names_.push_back(in_.Name(in_.Varint()));
    in_.SetPosition(treeStart);
    ReadChildren(document, 1);
  }

 private:
  const std::u16string& NameAt(uint32_t index) {
    if (index >= names_.size()) throw ERukXMLDocument(u"Name index outside the name table");
    return names_[index];
  }

  void ReadChildren(TRukXMLNode& parent, int depth) {
    CheckDepth(depth);
    // Each child takes at least 2 bytes: a name index varint and a flags byte.
    size_t count = in_.Count(in_.Varint(), 2);
    for (size_t i = 0; i < count; ++i) {
      TRukXMLNode* child = parent.Add(NameAt(in_.Varint()));
      ReadBody(*child, depth);
    }
  }

  void ReadBody(TRukXMLNode& node, int depth) {
    uint8_t flags = in_.Byte();
    if (flags & HasValue) node.SetNodeValue(in_.Utf16(in_.Varint()));
    if (flags & HasAttributes) {
      // Each attribute takes at least a name index varint and a value length varint.
      size_t count = in_.Count(in_.Varint(), 2);
      for (size_t i = 0; i < count; ++i) {
        const std::u16string& name = NameAt(in_.Varint());
        node.Attributes().Add(name, in_.Utf16(in_.Varint()));
      }
    }
    if (flags & HasChildren) ReadChildren(node, depth + 1);
  }

  TByteCursor in_;
  std::vector<std::u16string> names_;
};

class TBXMLLoader {
 public:
  explicit TBXMLLoader(TRukStream& stream) : in_(stream) {}
  void Load(TRukXMLNode& document) { ReadChildren(document, 1); }

 private:
  // A length or count with bit 31 set is read as zero instead of a huge size.
  static uint64_t Positive(uint32_t value) { return static_cast<int32_t>(value) > 0 ? value : 0; }

  void ReadChildren(TRukXMLNode& parent, int depth) {
    CheckDepth(depth);
    // Each child takes at least 3 bytes: a 16-bit name length and a flags byte.
    size_t count = in_.Count(Positive(in_.U32()), 3);
    for (size_t i = 0; i < count; ++i) {
      TRukXMLNode* child = parent.Add(in_.Name(in_.U16()));
      ReadBody(*child, depth);
    }
  }

  void ReadBody(TRukXMLNode& node, int depth) {
    uint8_t flags = in_.Byte();
    if (flags & HasValue) node.SetNodeValue(in_.Utf16(Positive(in_.U32())));
    if (flags & HasAttributes) {
      // Each attribute takes at least two 16-bit lengths, one for the name and one for the value.
      size_t count = in_.Count(Positive(in_.U32()), 4);
      for (size_t i = 0; i < count; ++i) {
        std::u16string name = in_.Name(in_.U16());
        node.Attributes().Add(std::move(name), in_.Utf16(in_.U16()));
      }
    }
    if (flags & HasChildren) ReadChildren(node, depth + 1);
  }

  TByteCursor in_;
};
}  // namespace

void rukXMLLoadSXML(TRukStream& stream, TRukXMLNode& document) { TSXMLLoader(stream).Load(document); }

void rukXMLLoadBXML(TRukStream& stream, TRukXMLNode& document) { TBXMLLoader(stream).Load(document); }
