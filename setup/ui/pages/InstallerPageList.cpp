/*
 * Keeps the wizard's pages in insertion order and answers navigation questions about them. Add
 * builds a page and runs its AfterConstruction before it joins the list. The next and previous
 * searches step over pages that report themselves unavailable. Moving either way needs both the
 * page's consent and an available neighbour.
 */
#include "setup/ui/pages/InstallerPageList.h"

#include <algorithm>

#include "setup/ui/pages/InstallerCustomPage.h"

TInstallerCustomPage& TInstallerPageList::Add(TInstallerPageClass pageClass) {
  std::unique_ptr<TInstallerCustomPage> page = pageClass();
  page->AfterConstruction();
  pages_.push_back(std::move(page));
  return *pages_.back();
}

int TInstallerPageList::IndexOf(const TInstallerCustomPage* page) const {
  // The null check below gives -1 for a null page even if the search had matched.
  auto found = std::find_if(pages_.begin(), pages_.end(), [page](const auto& p) { return p.get() == page; });
  return (!page || found == pages_.end()) ? -1 : static_cast<int>(found - pages_.begin());
}

TInstallerCustomPage* TInstallerPageList::NextPage(const TInstallerCustomPage* page) const {
  int index = IndexOf(page);
  if (index < 0) return nullptr;
  for (int i = index + 1; i < Count(); ++i)
    if (pages_[i]->IsAvailable()) return pages_[i].get();
  return nullptr;
}

TInstallerCustomPage* TInstallerPageList::PreviousPage(const TInstallerCustomPage* page) const {
  // For a page not in the list IndexOf gives -1, so the loop starts at -2 and returns null without
  // a separate check.
  for (int i = IndexOf(page) - 1; i >= 0; --i)
    if (pages_[i]->IsAvailable()) return pages_[i].get();
  return nullptr;
}

bool TInstallerPageList::CanGoNext(const TInstallerCustomPage* page) const {
  // The page's own CanGoNext is asked first; the neighbour search runs only when it agrees.
  return page && page->CanGoNext() && NextPage(page);
}

bool TInstallerPageList::CanGoBack(const TInstallerCustomPage* page) const {
  return page && page->CanGoBack() && PreviousPage(page);
}

TInstallerCustomPage* TInstallerPageList::LastPage() const { return pages_.empty() ? nullptr : pages_.back().get(); }
