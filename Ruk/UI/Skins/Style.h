#pragma once
// A skinned control's style: resource slots with default IDs. Each slot looks
// its current ID up (in the style's own collection, else the one the control
// exposes, else the root collection) and uses the found resource's value,
// else its local value. Slots re-resolve whenever that collection changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ruk/UI/Skins/ResourceCollection.h"

enum class TRukStyleResourceKind { Color, Font, Margins, Texture, Integer };

struct TRukStyleSlotDefinition {
  TRukStyleResourceKind Kind;
  const char16_t* DefaultID;
};

class TRukStyle;

class TRukStyleSlot {
 public:
  TRukStyleSlot(TRukStyle& style, const TRukStyleSlotDefinition& definition);
  TRukStyleResourceKind Kind() const { return kind_; }
  const std::u16string& DefaultID() const { return defaultID_; }
  const std::u16string& ID() const { return id_; }
  void SetID(std::u16string id);
  // The local resource, used while no resource is found for the ID.
  TRukResource& Local() { return *local_; }
  // The master when found, else the local resource.
  const TRukResource& Resource() const;
  bool HasMaster() const { return Master() != nullptr; }

 private:
  const TRukResource* Master() const;

  TRukStyle& style_;
  TRukStyleResourceKind kind_;
  std::u16string defaultID_, id_;
  std::unique_ptr<TRukResource> local_;
  mutable const TRukResource* master_ = nullptr;
  mutable const TRukResourceCollection* masterCollection_ = nullptr;
  mutable uint64_t masterGeneration_ = 0;
};

class TRukStyle {
 public:
  explicit TRukStyle(const std::vector<TRukStyleSlotDefinition>& slots);
  ~TRukStyle();
  TRukStyle(const TRukStyle&) = delete;
  TRukStyle& operator=(const TRukStyle&) = delete;

  // The style's own collection; none uses the control's, then the root. A
  // collection may be freed before the style, which then forgets it.
  void SetCollection(TRukResourceCollection* collection);
  void SetControlCollection(std::function<TRukResourceCollection*()> provider);
  TRukResourceCollection& Collection() const;

  int Count() const { return static_cast<int>(slots_.size()); }
  TRukStyleSlot& Slot(int index) { return *slots_[index]; }
  const TRukStyleSlot& Slot(int index) const { return *slots_[index]; }

  uint32_t Color(int index) const;
  TRukFontValue Font(int index) const;
  TRukMargins Margins(int index, int32_t dpi = 96) const;
  int32_t Integer(int index) const;
  TRukSkinImage& Texture(int index, int32_t dpi = 96) const;

  // Called after the collection in use changed (repaint the control).
  std::function<void()> OnChanged;

 private:
  void Listen(TRukResourceCollection* collection);
  void Unlisten();
  void Forget(TRukResourceCollection* collection);

  std::vector<std::unique_ptr<TRukStyleSlot>> slots_;
  TRukResourceCollection* own_ = nullptr;
  std::function<TRukResourceCollection*()> control_;
  TRukResourceCollection* listened_ = nullptr;
  size_t listenerId_ = 0;
};

// Default IDs of the styles of the wizard's controls (index = slot).
namespace TRukStyles {
extern const std::vector<TRukStyleSlotDefinition> Form, Background, Content, Label, ValidationLabel, Button, CheckBox,
    RadioButton, Edit, EditButton, ScrollBar, ProgressBar, Hint, PopupMenu, TreeList;
}
