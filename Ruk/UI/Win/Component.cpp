#include "Ruk/UI/Win/Component.h"

TRukComponent::~TRukComponent() {
  // Later components may refer to earlier ones: free in reverse order.
  while (!components_.empty()) components_.pop_back();
}

void TRukComponent::Adopt(std::unique_ptr<TRukComponent> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
}

void TRukComponent::ForEachOwned(const std::function<void(TRukComponent&)>& visit) {
  for (auto& component : components_) {
    visit(*component);
    component->ForEachOwned(visit);
  }
}
