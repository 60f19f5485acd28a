#pragma once
// Components: named objects that own the components created through them,
// so a page owns its controls and languages can fill captions by name.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TRukComponent {
 public:
  TRukComponent() = default;
  virtual ~TRukComponent();
  TRukComponent(const TRukComponent&) = delete;
  TRukComponent& operator=(const TRukComponent&) = delete;

  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string name) { name_ = std::move(name); }
  TRukComponent* Owner() const { return owner_; }

  // Creates a component owned by this one; it lives as long as its owner.
  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Adopt(std::move(component));
    return result;
  }
  void Adopt(std::unique_ptr<TRukComponent> component);
  const std::vector<std::unique_ptr<TRukComponent>>& Components() const { return components_; }
  // This component's owned components, depth first, in creation order.
  void ForEachOwned(const std::function<void(TRukComponent&)>& visit);

  // Components with a caption take their text by component name.
  virtual bool HasCaption() const { return false; }
  virtual void SetCaption(const std::u16string&) {}

 private:
  std::u16string name_;
  TRukComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TRukComponent>> components_;
};
