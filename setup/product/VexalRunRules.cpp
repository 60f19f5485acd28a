/*
 * Turns run facts into ordered lists of actions and pages without touching the run itself.
 */
#include "setup/product/VexalRunRules.h"

#include "Ruk/Base/Strings.h"

namespace {
bool Has(TInstallerOptions options, TInstallerOption option) { return (options & InstallerOptionBit(option)) != 0; }
}  // namespace

// Both bounds count: 3500 and 5399 update, while 3499 and 5400 do not.
bool VexalCanUpdate(int installedVersion) {
  return installedVersion >= kVexalOldestUpdatable && installedVersion <= kVexalNewestUpdatable;
}

bool VexalAddonsAvailable(TInstallerOptions options, const std::u16string& languageName) {
  return !Has(options, TInstallerOption::Auto) && !Has(options, TInstallerOption::Silent) &&
         rukSameText(languageName, u"Russian");
}

// Example: an interactive, Russian-language, non-portable fresh install on Windows 10 gets all
// eight install actions. An update drops Integrate and Shortcuts; a portable install drops only
// Integrate.
std::vector<TVexalAction> VexalActions(const TVexalRunFacts& facts) {
  using enum TVexalAction;
  if (facts.mode == TInstallerMode::Uninstall) return {CloseApplications, UninstallIntegration, UninstallFiles};
  std::vector<TVexalAction> actions{CloseApplications, Prepare};
  if (VexalAddonsAvailable(facts.options, facts.languageName)) actions.push_back(AddonsInstall);
  actions.push_back(Extract);
  actions.push_back(Config);
  if (!Has(facts.options, TInstallerOption::Update)) {
    if (!Has(facts.options, TInstallerOption::Portable)) actions.push_back(Integrate);
    actions.push_back(Shortcuts);
  }
  if (facts.win10OrLater) actions.push_back(UpdateShellCache);
  return actions;
}

std::vector<TVexalPage> VexalPages(const TVexalRunFacts& facts) {
  using enum TVexalPage;
  if (facts.mode == TInstallerMode::Uninstall) return {UninstallParams};
  std::vector<TVexalPage> pages{Welcome, License, Setup};
  if (VexalAddonsAvailable(facts.options, facts.languageName)) pages.push_back(Addons);
  // The Integration page is shown on every install run, updates and portable ones included, even
  // where its action is left out.
  pages.push_back(Integration);
  pages.push_back(ReadyToInstall);
  return pages;
}
