// Which installed versions are updated, and which actions and pages a run of
// the player's setup has for each mode and option.
#include <gtest/gtest.h>

#include <vector>

#include "setup/product/VexalRunRules.h"

namespace {
using enum TVexalAction;


// Each option becomes a bit mask so that the cases can combine them with | into one options value.
constexpr TInstallerOptions kAuto = InstallerOptionBit(TInstallerOption::Auto);
constexpr TInstallerOptions kSilent = InstallerOptionBit(TInstallerOption::Silent);
constexpr TInstallerOptions kUpdate = InstallerOptionBit(TInstallerOption::Update);
constexpr TInstallerOptions kPortable = InstallerOptionBit(TInstallerOption::Portable);

// 3499 and 5400 sit just outside the range. 0 and -1 stand for no usable version and are never
// updatable.
TEST(RunRules, UpdatesExactlyFrom3500To5399) {
  for (auto [version, updatable] : {std::pair{0, false}, {3499, false}, {3500, true}, {4500, true}, {5399, true},
                                    {5400, false}, {6000, false}, {-1, false}})
    EXPECT_EQ(VexalCanUpdate(version), updatable) << version;
}

TEST(RunRules, ActionsByModeAndOptions) {
  struct Case {
    TVexalRunFacts facts;
    std::vector<TVexalAction> actions;
  };
  // The fourth fact appends UpdateShellCache to install runs. Update drops both Integrate and
  // Shortcuts, while Portable drops only Integrate. AddonsInstall needs a Russian language name in
  // any letter case and neither Auto nor Silent.
  const Case cases[] = {
      {{TInstallerMode::Install, kAuto, u"English", false},
       {CloseApplications, Prepare, Extract, Config, Integrate, Shortcuts}},
      {{TInstallerMode::Install, kAuto, u"English", true},
       {CloseApplications, Prepare, Extract, Config, Integrate, Shortcuts, UpdateShellCache}},
      {{TInstallerMode::Install, kAuto | kUpdate, u"English", true},
       {CloseApplications, Prepare, Extract, Config, UpdateShellCache}},
      {{TInstallerMode::Install, kAuto | kUpdate | kPortable, u"English", false},
       {CloseApplications, Prepare, Extract, Config}},
      {{TInstallerMode::Install, kPortable, u"English", false},
       {CloseApplications, Prepare, Extract, Config, Shortcuts}},
      // Add-ons only for an interactive Russian run.
      {{TInstallerMode::Install, 0, u"russian", false},
       {CloseApplications, Prepare, AddonsInstall, Extract, Config, Integrate, Shortcuts}},
      {{TInstallerMode::Install, kAuto, u"Russian", false},
       {CloseApplications, Prepare, Extract, Config, Integrate, Shortcuts}},
      {{TInstallerMode::Install, kSilent, u"Russian", false},
       {CloseApplications, Prepare, Extract, Config, Integrate, Shortcuts}},
      {{TInstallerMode::Uninstall, kUpdate | kPortable, u"Russian", true},
       {CloseApplications, UninstallIntegration, UninstallFiles}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(VexalActions(cases[i].facts), cases[i].actions) << i;
}

TEST(RunRules, PagesByModeAndLanguage) {
  using P = TVexalPage;
  // Update still shows the Integration page, even though its action list has no Integrate.
  EXPECT_EQ(VexalPages({TInstallerMode::Install, kUpdate, u"English", true}),
            (std::vector{P::Welcome, P::License, P::Setup, P::Integration, P::ReadyToInstall}));
  // The language match ignores case here too, so RUSSIAN brings the Addons page just like Russian.
  EXPECT_EQ(VexalPages({TInstallerMode::Install, 0, u"RUSSIAN", false}),
            (std::vector{P::Welcome, P::License, P::Setup, P::Addons, P::Integration, P::ReadyToInstall}));
  EXPECT_EQ(VexalPages({TInstallerMode::Install, kAuto, u"Russian", false}),
            (std::vector{P::Welcome, P::License, P::Setup, P::Integration, P::ReadyToInstall}));
  EXPECT_EQ(VexalPages({TInstallerMode::Uninstall, 0, u"Russian", false}), (std::vector{P::UninstallParams}));
}
}  // namespace
