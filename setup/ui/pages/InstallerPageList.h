#pragma once
// The ordered pages of a run; owns them. Unavailable pages stay in the list
// and are skipped by navigation.
#include <memory>
#include <vector>

#include "setup/core/ProductInfo.h"

class TInstallerCustomPage;

class TInstallerPageList {
 public:
  // Constructs a page of the class, runs its AfterConstruction and appends it.
  TInstallerCustomPage& Add(TInstallerPageClass pageClass);

  int Count() const { return static_cast<int>(pages_.size()); }
  TInstallerCustomPage& operator[](int index) const { return *pages_[index]; }
  // -1 when the page is not in the list (or null).
  int IndexOf(const TInstallerCustomPage* page) const;

  // The first available page after (before) the page, or null.
  TInstallerCustomPage* NextPage(const TInstallerCustomPage* page) const;
  TInstallerCustomPage* PreviousPage(const TInstallerCustomPage* page) const;
  bool CanGoNext(const TInstallerCustomPage* page) const;
  bool CanGoBack(const TInstallerCustomPage* page) const;
  // The last page of the list, available or not; null when empty.
  TInstallerCustomPage* LastPage() const;

 private:
  std::vector<std::unique_ptr<TInstallerCustomPage>> pages_;
};
