#pragma once
// The document tree: elements with a name, one text value, ordered attributes
// and ordered children. It loads XML text and the binary forms "SXML" and
// "BXML", and saves "SXML" or XML text.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/FileFormats/XML/Types.h"
#include "Ruk/Base/Streams.h"

// Names match when they have the same length and equal ASCII letters without
// case; every other character must be equal.
bool rukXMLSameName(std::u16string_view a, std::u16string_view b);

struct TRukXMLAttribute {
  std::u16string Name;
  std::u16string Value;
};

class TRukXMLAttributes {
 public:
  TRukXMLAttribute& Add(std::u16string name, std::u16string value);
  int Count() const { return static_cast<int>(items_.size()); }
  // None when the index is out of range.
  TRukXMLAttribute* Items(int index);
  const TRukXMLAttribute* Items(int index) const;
  bool Find(std::u16string_view name, TRukXMLAttribute*& attribute);
  const TRukXMLAttribute* Find(std::u16string_view name) const;
  bool GetValue(std::u16string_view name, std::u16string& value) const;
  std::u16string GetValue(std::u16string_view name) const;
  void SetValue(std::u16string_view name, std::u16string value);
  void Delete(int index);
  void Clear() { items_.clear(); }
  void Assign(const TRukXMLAttributes& source) { items_ = source.items_; }
  // Same count, and every value equal to the other's value for that name.
  bool Equals(const TRukXMLAttributes& other) const;

 private:
  std::vector<TRukXMLAttribute> items_;
};

class TRukXMLNode {
 public:
  explicit TRukXMLNode(std::u16string name = {});
  virtual ~TRukXMLNode();
  TRukXMLNode(const TRukXMLNode&) = delete;
  TRukXMLNode& operator=(const TRukXMLNode&) = delete;

  const std::u16string& NodeName() const { return name_; }
  void SetNodeName(std::u16string name) { name_ = std::move(name); }
  const std::u16string& NodeValue() const { return value_; }
  void SetNodeValue(std::u16string value) { value_ = std::move(value); }
  TRukXMLAttributes& Attributes() { return attributes_; }
  const TRukXMLAttributes& Attributes() const { return attributes_; }
  TRukXMLNode* Parent() const { return parent_; }

  // A new child appended at the end.
  TRukXMLNode* Add(std::u16string name);
  // Takes ownership of a node that has no parent and appends it.
  TRukXMLNode* Add(std::unique_ptr<TRukXMLNode> node);
  int Count() const { return children_ ? static_cast<int>(children_->size()) : 0; }
  // None when the index is out of range.
  TRukXMLNode* Nodes(int index) const;
  int IndexOf(const TRukXMLNode* node) const;
  void Delete(int index);
  void Clear();

  // The first child whose name matches (ASCII letters without case).
  TRukXMLNode* FindNode(std::u16string_view name) const;
  // Walks the names from this node; with canCreate a missing step is added.
  // True when the last step yields a node.
  bool FindNode(std::initializer_list<std::u16string_view> path, TRukXMLNode*& node, bool canCreate = false);
  bool FindNode(const std::vector<std::u16string>& path, TRukXMLNode*& node, bool canCreate = false);

  // Detaches this node from its parent and appends it to newParent. Moving
  // into the node itself or one of its descendants is ignored, and so is the
  // same parent again; a node without a parent is owned by its creator and
  // cannot be moved this way (use Add).
  void SetParent(TRukXMLNode* newParent);
  // Detaches this node from its parent and hands it to the caller.
  std::unique_ptr<TRukXMLNode> Detach();

  // Copies name, value, attributes and all children recursively.
  virtual void Assign(const TRukXMLNode& source);
  bool Equals(const TRukXMLNode& other) const;

 protected:
  // The document refuses a second top-level element unless allowed.
  virtual void CheckNewChild() {}
  TRukXMLNode* AppendChild(std::unique_ptr<TRukXMLNode> node);

 private:
  template <typename Names>
  bool FindPath(const Names& path, TRukXMLNode*& node, bool canCreate);
  bool IsSelfOrAncestorOf(const TRukXMLNode* node) const;

  std::u16string name_;
  std::u16string value_;
  TRukXMLAttributes attributes_;
  std::unique_ptr<std::vector<std::unique_ptr<TRukXMLNode>>> children_;
  TRukXMLNode* parent_ = nullptr;
};

// Save settings packed into one value: the form in bits 24-31, line breaks
// before attributes in bits 8-15, automatic indentation in bits 16-23.
enum : uint32_t {
  RukXMLSaveBinary = 0,
  RukXMLSaveText = 1u << 24,
  RukXMLSaveAttributeLineBreaks = 1u << 8,
  RukXMLSaveIndent = 1u << 16,
};

class TRukXMLDocument : public TRukXMLNode {
 public:
  TRukXMLDocument() = default;
  explicit TRukXMLDocument(TRukStream& stream);

  bool AllowMultipleRoots() const { return allowMultipleRoots_; }
  void SetAllowMultipleRoots(bool allow) { allowMultipleRoots_ = allow; }

  // Removes all children, then loads XML text, "SXML" or "BXML" from the
  // stream's position. XML text damaged after its start leaves the partial
  // tree without an error; `encoding` forces the decoding of XML text.
  void LoadFromStream(TRukStream& stream, std::optional<uint32_t> encoding = std::nullopt);
  void LoadFromFile(const std::u16string& fileName, std::optional<uint32_t> encoding = std::nullopt);
  // Settings: RukXMLSaveBinary, or RukXMLSaveText with RukXMLSaveIndent and
  // RukXMLSaveAttributeLineBreaks.
  void SaveToStream(TRukStream& stream, uint32_t settings = RukXMLSaveBinary) const;
  void SaveToFile(const std::u16string& fileName, uint32_t settings = RukXMLSaveBinary) const;

  void Assign(const TRukXMLNode& source) override;

 protected:
  void CheckNewChild() override;

 private:
  void LoadText(TRukStream& stream, std::optional<uint32_t> encoding);

  bool allowMultipleRoots_ = false;
};
