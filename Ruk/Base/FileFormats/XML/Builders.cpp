/*
 * Writes a document either as SXML bytes or as XML text. The encoder collects every element and
 * attribute name into a table in first-use order while it writes the tree. It appends the table
 * after the tree and then patches the table's offset into the header.
 */
#include "Ruk/Base/FileFormats/XML/Builders.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/Platform/SystemText.h"

namespace {
enum : uint8_t { HasAttributes = 1, HasChildren = 2, HasValue = 4 };

class TSXMLEncoder {
 public:
  std::vector<uint8_t> Encode(const TRukXMLNode& document) {
    out_.reserve(4096);
    // The magic is followed by 8 zero bytes at offsets 4..11, which hold the offset until it is
    // patched.
    out_ = {'S', 'X', 'M', 'L', 0, 0, 0, 0, 0, 0, 0, 0};
    const size_t placeholder = 4;
    WriteChildren(document);
    // This is the length of the tree. For an empty document the tree is one varint 0, so the size
    // is 13 and the distance is 1. The loader then finds the table at its cursor position 8 + 1.
    uint64_t distance = out_.size() - (placeholder + 8);
    WriteNameTable();
    for (int i = 0; i < 8; ++i) out_[placeholder + i] = static_cast<uint8_t>(distance >> (8 * i));
    return std::move(out_);
  }

 private:
  void PutBytes(const void* bytes, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    out_.insert(out_.end(), p, p + count);
  }
  void PutVarint(uint32_t value) {
    // Seven bits are written per byte, low group first. For example, 300 becomes 0xAC 0x02.
    while (value >= 0x80) {
      out_.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(value));
  }
  void PutText(const std::u16string& text) {
    PutVarint(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) {
      out_.push_back(static_cast<uint8_t>(c & 0xFF));
      out_.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  uint32_t NameIndex(const std::u16string& name) {
    // A name seen for the first time gets the next free index. Later uses reuse that index, so
    // each name is stored once.
    auto [it, added] = index_.try_emplace(name, static_cast<uint32_t>(names_.size()));
    if (added) names_.push_back(name);
    return it->second;
  }
  void WriteChildren(const TRukXMLNode& parent) {
    PutVarint(static_cast<uint32_t>(parent.Count()));
    for (int i = 0; i < parent.Count(); ++i) {
      const TRukXMLNode& child = *parent.Nodes(i);
      PutVarint(NameIndex(child.NodeName()));
      WriteBody(child);
    }
  }
  void WriteBody(const TRukXMLNode& node) {
    const TRukXMLAttributes& attributes = node.Attributes();
    uint8_t flags = (attributes.Count() > 0 ? HasAttributes : 0) | (node.Count() > 0 ? HasChildren : 0) |
                    (node.NodeValue().empty() ? 0 : HasValue);
    out_.push_back(flags);
    if (flags & HasValue) PutText(node.NodeValue());
    if (flags & HasAttributes) {
      PutVarint(static_cast<uint32_t>(attributes.Count()));
      for (int i = 0; i < attributes.Count(); ++i) {
        PutVarint(NameIndex(attributes.Items(i)->Name));
        PutText(attributes.Items(i)->Value);
      }
    }
    if (flags & HasChildren) WriteChildren(node);
  }
  void WriteNameTable() {
    PutVarint(static_cast<uint32_t>(names_.size()));
    for (const std::u16string& name : names_) {
      std::string bytes = rukSystemEncode(rukDefaultCodePage(), name);
      PutVarint(static_cast<uint32_t>(bytes.size()));
      PutBytes(bytes.data(), bytes.size());
    }
  }

  std::vector<uint8_t> out_;
  std::vector<std::u16string> names_;
  std::unordered_map<std::u16string, uint32_t> index_;
};
}  // namespace

void TRukBinaryXMLBuilder::Build(const TRukXMLNode& document) {
  std::vector<uint8_t> bytes = TSXMLEncoder().Encode(document);
  stream_.WriteBuffer(bytes.data(), bytes.size());
}

void TRukTextXMLBuilder::Build(const TRukXMLNode& document) {
  writer_.WriteStartDocument();
  // Only the first top-level node is written. Any further roots of a multi-root document are left
  // out.
  if (document.Count() > 0) WriteNode(*document.Nodes(0));
  writer_.Flush();
}

void TRukTextXMLBuilder::WriteNode(const TRukXMLNode& node) {
  writer_.WriteStartElement(node.NodeName());
  const TRukXMLAttributes& attributes = node.Attributes();
  for (int i = 0; i < attributes.Count(); ++i)
    writer_.WriteAttributeString(attributes.Items(i)->Name, attributes.Items(i)->Value);
  // The value is written before the children, so mixed content loses its original interleaving.
  writer_.WriteString(node.NodeValue());
  for (int i = 0; i < node.Count(); ++i) WriteNode(*node.Nodes(i));
  writer_.WriteEndElement();
}
