/*
 * The document tree: nodes own their children through unique_ptr vectors, and each node keeps a
 * raw parent pointer. Attributes live in a flat list that allows duplicate names. Element and
 * attribute lookups ignore ASCII case. The document node picks the binary or text loader from the
 * first four bytes of the stream. It limits how many top-level nodes it accepts, and it saves in
 * the form chosen by the top byte of the settings.
 */
#include "Ruk/Base/FileFormats/XML/Document.h"

#include <cstring>
#include <typeinfo>

#include "Ruk/Base/FileFormats/XML/BinaryLoader.h"
#include "Ruk/Base/FileFormats/XML/Builders.h"
#include "Ruk/Base/FileFormats/XML/Reader.h"

// Case is folded for ASCII letters only; every other unit must match exactly.
bool rukXMLSameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x == y) continue;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    // Both units must fold to the same letter. For example, '@' (0x40) and '`' (0x60) differ by 32
    // but do not match.
    if (x != y || x < u'a' || x > u'z') return false;
  }
  return true;
}

// ---- TRukXMLAttributes

TRukXMLAttribute& TRukXMLAttributes::Add(std::u16string name, std::u16string value) {
  // Duplicate names are kept. The returned reference stays valid only until the next Add, because
  // the vector may reallocate.
  items_.push_back({std::move(name), std::move(value)});
  return items_.back();
}

TRukXMLAttribute* TRukXMLAttributes::Items(int index) {
  // An out-of-range index gives nullptr instead of failing.
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}

const TRukXMLAttribute* TRukXMLAttributes::Items(int index) const {
  return index >= 0 && index < Count() ? &items_[index] : nullptr;
}

const TRukXMLAttribute* TRukXMLAttributes::Find(std::u16string_view name) const {
  for (const TRukXMLAttribute& a : items_)
    if (rukXMLSameName(a.Name, name)) return &a;
  return nullptr;
}

bool TRukXMLAttributes::Find(std::u16string_view name, TRukXMLAttribute*& attribute) {
  // This reuses the const search. The const_cast is sound because `this` is non-const here.
  attribute = const_cast<TRukXMLAttribute*>(static_cast<const TRukXMLAttributes*>(this)->Find(name));
  return attribute != nullptr;
}

bool TRukXMLAttributes::GetValue(std::u16string_view name, std::u16string& value) const {
  const TRukXMLAttribute* a = Find(name);
  if (a) value = a->Value;
  return a != nullptr;
}

std::u16string TRukXMLAttributes::GetValue(std::u16string_view name) const {
  const TRukXMLAttribute* a = Find(name);
  return a ? a->Value : std::u16string();
}

void TRukXMLAttributes::SetValue(std::u16string_view name, std::u16string value) {
  TRukXMLAttribute* a = nullptr;
  // The first attribute that matches ignoring case gets the new value, and its stored name keeps
  // its original case.
  if (Find(name, a))
    a->Value = std::move(value);
  else
    Add(std::u16string(name), std::move(value));
}

void TRukXMLAttributes::Delete(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

// Order does not matter. For example, [a=1, b=2] equals [b=2, a=1], while names must match
// ignoring case and values exactly.
bool TRukXMLAttributes::Equals(const TRukXMLAttributes& other) const {
  if (Count() != other.Count()) return false;
  // The n-th attribute of a name pairs with the other's n-th of that name, so
  // duplicate names (possible in the binary forms) still compare equal to a copy.
  auto nth = [](const std::vector<TRukXMLAttribute>& items, std::u16string_view name, int n) {
    for (const TRukXMLAttribute& a : items)
      if (rukXMLSameName(a.Name, name) && n-- == 0) return &a;
    return static_cast<const TRukXMLAttribute*>(nullptr);
  };
  for (size_t i = 0; i < items_.size(); ++i) {
    int earlier = 0;
    // This counts how many earlier attributes share this name, so the second "x" here pairs with
    // the second "x" there.
    for (size_t j = 0; j < i; ++j) earlier += rukXMLSameName(items_[j].Name, items_[i].Name);
    const TRukXMLAttribute* match = nth(other.items_, items_[i].Name, earlier);
    if (!match || match->Value != items_[i].Value) return false;
  }
  return true;
}

// ---- TRukXMLNode

TRukXMLNode::TRukXMLNode(std::u16string name) : name_(std::move(name)) {}

TRukXMLNode::~TRukXMLNode() {
  // Deep trees are taken apart without recursion.
  if (!children_) return;
  // Children are moved onto a work stack, so no node is destroyed while it still holds children.
  std::vector<std::unique_ptr<TRukXMLNode>> pending = std::move(*children_);
  while (!pending.empty()) {
    std::unique_ptr<TRukXMLNode> node = std::move(pending.back());
    pending.pop_back();
    if (!node->children_) continue;
    for (auto& child : *node->children_) pending.push_back(std::move(child));
    // Once its vector is gone, the node's own destructor finds no children and returns at once.
    node->children_.reset();
  }
}

TRukXMLNode* TRukXMLNode::AppendChild(std::unique_ptr<TRukXMLNode> node) {
  // The children vector is created on the first append. This does no checks of its own, so callers
  // must check first.
  if (!children_) children_ = std::make_unique<std::vector<std::unique_ptr<TRukXMLNode>>>();
  node->parent_ = this;
  children_->push_back(std::move(node));
  return children_->back().get();
}

TRukXMLNode* TRukXMLNode::Add(std::u16string name) {
  CheckNewChild();
  return AppendChild(std::make_unique<TRukXMLNode>(std::move(name)));
}

TRukXMLNode* TRukXMLNode::Add(std::unique_ptr<TRukXMLNode> node) {
  // A null node, a node that already has a parent, or this node or one of its ancestors would
  // break single ownership or create a cycle.
  if (!node || node->parent_ || node->IsSelfOrAncestorOf(this))
    throw ERukInvalidOperation(u"The node cannot be added here");
  // This check lets the document refuse a second root.
  CheckNewChild();
  return AppendChild(std::move(node));
}

TRukXMLNode* TRukXMLNode::Nodes(int index) const {
  return index >= 0 && index < Count() ? (*children_)[index].get() : nullptr;
}

int TRukXMLNode::IndexOf(const TRukXMLNode* node) const {
  for (int i = 0; i < Count(); ++i)
    if ((*children_)[i].get() == node) return i;
  return -1;
}

void TRukXMLNode::Delete(int index) {
  if (index >= 0 && index < Count()) children_->erase(children_->begin() + index);
}

void TRukXMLNode::Clear() {
  if (children_) children_->clear();
}

TRukXMLNode* TRukXMLNode::FindNode(std::u16string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (rukXMLSameName((*children_)[i]->name_, name)) return (*children_)[i].get();
  return nullptr;
}

template <typename Names>
bool TRukXMLNode::FindPath(const Names& path, TRukXMLNode*& node, bool canCreate) {
  // An empty path gives this node and true. On failure `node` ends as nullptr. With canCreate,
  // each missing name along the path is added as a new child.
  node = this;
  for (const auto& name : path) {
    TRukXMLNode* next = node->FindNode(name);
    if (!next && canCreate) next = node->Add(std::u16string(name));
    node = next;
    if (!node) return false;
  }
  return true;
}

bool TRukXMLNode::FindNode(std::initializer_list<std::u16string_view> path, TRukXMLNode*& node, bool canCreate) {
  return FindPath(path, node, canCreate);
}

bool TRukXMLNode::FindNode(const std::vector<std::u16string>& path, TRukXMLNode*& node, bool canCreate) {
  return FindPath(path, node, canCreate);
}

bool TRukXMLNode::IsSelfOrAncestorOf(const TRukXMLNode* node) const {
  // Walks up from `node` through the parent pointers.
  for (; node; node = node->parent_)
    if (node == this) return true;
  return false;
}

void TRukXMLNode::SetParent(TRukXMLNode* newParent) {
  // Moving a node that has no parent, or any request that would create a cycle, is silently
  // ignored.
  if (!newParent || !parent_ || newParent == parent_ || IsSelfOrAncestorOf(newParent)) return;
  // The check runs before Detach, so a refused move leaves the node where it was.
  newParent->CheckNewChild();
  newParent->AppendChild(Detach());
}

std::unique_ptr<TRukXMLNode> TRukXMLNode::Detach() {
  // A node without a parent is not owned through the tree here, so nothing is handed back.
  if (!parent_) return nullptr;
  auto& siblings = *parent_->children_;
  int index = parent_->IndexOf(this);
  // The caller receives ownership. If the result is dropped, the node and its subtree are
  // destroyed.
  std::unique_ptr<TRukXMLNode> self = std::move(siblings[index]);
  siblings.erase(siblings.begin() + index);
  parent_ = nullptr;
  return self;
}

void TRukXMLNode::Assign(const TRukXMLNode& source) {
  if (&source == this) return;
  // Copy first: the source may be one of this node's own descendants.
  std::vector<std::unique_ptr<TRukXMLNode>> copies;
  for (int i = 0; i < source.Count(); ++i) {
    auto copy = std::make_unique<TRukXMLNode>();
    copy->Assign(*source.Nodes(i));
    copies.push_back(std::move(copy));
  }
  // The name, value and attributes are copied into locals too, because Clear may destroy the
  // source.
  std::u16string name = source.name_, value = source.value_;
  TRukXMLAttributes attributes;
  attributes.Assign(source.attributes_);
  Clear();
  name_ = std::move(name);
  value_ = std::move(value);
  attributes_ = std::move(attributes);
  for (auto& copy : copies) AppendChild(std::move(copy));
}

bool TRukXMLNode::Equals(const TRukXMLNode& other) const {
  // typeid makes a document unequal to a plain node. Names are compared exactly here, unlike
  // lookups.
  if (typeid(*this) != typeid(other) || name_ != other.name_ || value_ != other.value_ ||
      !attributes_.Equals(other.attributes_) || Count() != other.Count())
    return false;
  for (int i = 0; i < Count(); ++i)
    if (!Nodes(i)->Equals(*other.Nodes(i))) return false;
  return true;
}

// ---- TRukXMLDocument

TRukXMLDocument::TRukXMLDocument(TRukStream& stream) { LoadFromStream(stream); }

void TRukXMLDocument::CheckNewChild() {
  // When multiple roots are allowed, any number of top-level nodes may be added.
  if (!allowMultipleRoots_ && Count() > 0) throw ERukXMLDocument(RukXMLRes::OnlyOneRoot);
}

void TRukXMLDocument::Assign(const TRukXMLNode& source) {
  TRukXMLNode::Assign(source);
  // The roots flag is copied only from another document; a plain node leaves it unchanged.
  if (auto document = dynamic_cast<const TRukXMLDocument*>(&source))
    allowMultipleRoots_ = document->allowMultipleRoots_;
}

void TRukXMLDocument::LoadFromStream(TRukStream& stream, std::optional<uint32_t> encoding) {
  Clear();
  char magic[4];
  stream.ReadBuffer(magic, sizeof magic);
  if (std::memcmp(magic, "SXML", 4) == 0) {
    rukXMLLoadSXML(stream, *this);
  } else if (std::memcmp(magic, "BXML", 4) == 0) {
    rukXMLLoadBXML(stream, *this);
  } else {
    // Rewinds so the text reader sees the stream from its start, including any byte order mark.
    // The stream must therefore be seekable.
    stream.Seek(-4, TRukSeekOrigin::Current);
    LoadText(stream, encoding);
  }
}

void TRukXMLDocument::LoadFromFile(const std::u16string& fileName, std::optional<uint32_t> encoding) {
  TRukBufferedFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream, encoding);
}

void TRukXMLDocument::LoadText(TRukStream& stream, std::optional<uint32_t> encoding) {
  TRukXMLReaderSettings settings;
  // Fragment level is used so the reader accepts several top-level elements when this document
  // allows them.
  settings.ConformanceLevel =
      allowMultipleRoots_ ? TRukXMLConformanceLevel::Fragment : TRukXMLConformanceLevel::Document;
  settings.IgnoreComments = true;
  settings.IgnoreWhitespace = true;
  settings.Namespaces = false;
  settings.Encoding = encoding;
  TRukXMLTextReader reader(&stream, settings);  // errors of the start reach the caller
  TRukXMLNode* current = this;
  try {
    while (reader.Read()) {
      switch (reader.NodeType()) {
        case TRukXMLNodeType::Element: {
          // Add can throw when a second root is refused. That throw lands in the catch below, so
          // the first root is kept.
          TRukXMLNode* child = current->Add(reader.Name());
          for (int i = 0; i < reader.AttributeCount(); ++i) {
            const TRukXMLReaderAttribute* a = reader.Attribute(i);
            child->Attributes().Add(a->Name, a->Value);
          }
          // An empty element produces no EndElement, so it must not become the current node.
          if (!reader.IsEmptyElement()) current = child;
          break;
        }
        case TRukXMLNodeType::Text:
        case TRukXMLNodeType::CDATA:
        case TRukXMLNodeType::SignificantWhitespace:
          current->SetNodeValue(reader.Value());
          break;
        case TRukXMLNodeType::EndElement:
          // Returning to the parent balances the Element step above.
          current = current->Parent();
          break;
        default:
          break;
      }
    }
  } catch (const ERukException&) {
    // Damage after the start keeps the tree built so far.
  }
}

void TRukXMLDocument::SaveToStream(TRukStream& stream, uint32_t settings) const {
  // The top byte selects the form. For text, the next byte turns indenting on and the byte after
  // that puts attributes on new lines.
  switch (settings >> 24) {
    case RukXMLSaveBinary >> 24:
      TRukBinaryXMLBuilder(stream).Build(*this);
      return;
    case RukXMLSaveText >> 24: {
      TRukXMLWriterSettings text;
      text.Indent = (settings >> 16 & 0xFF) != 0;
      text.NewLineOnAttributes = (settings >> 8 & 0xFF) != 0;
      TRukTextXMLBuilder(stream, text).Build(*this);
      return;
    }
    default:
      throw ERukXMLDocument(u"Unknown document form");
  }
}

void TRukXMLDocument::SaveToFile(const std::u16string& fileName, uint32_t settings) const {
  // The stream is flushed after writing, so buffered bytes reach the file before it is closed.
  TRukBufferedFileStream stream(fileName, fmCreate);
  SaveToStream(stream, settings);
  stream.Flush();
}
