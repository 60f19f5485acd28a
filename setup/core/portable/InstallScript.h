#pragma once
// The install script (Install.xml) in memory: the product's files, the
// programs that may be started afterwards, the shortcuts, the license texts
// and the named settings. Read once, read-only afterwards.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Ruk/Base/ObjectList.h"
#include "Ruk/Base/StringList.h"

class TRukStream;
class TRukXMLNode;

class TInstallerScriptFile {
 public:
  // Target path with macros ("name"), or for an entry implied by a group's
  // bare text, that text.
  std::u16string Name;
  // The element's text: the file's name inside the setup packages.
  std::u16string Source;
  // "lang-family": empty means every language.
  std::u16string LanguageFamily;

  void Load(const TRukXMLNode& element);
  // Source, or the file-name part of Name when Source is empty.
  std::u16string GetSourceName() const;
  bool MatchesFamily(std::u16string_view family) const;
};

class TInstallerScriptGroup {
 public:
  virtual ~TInstallerScriptGroup() = default;

  virtual void Load(const TRukXMLNode& element);
  virtual void LoadItem(const TRukXMLNode& element);

  size_t Count() const { return items_.Count(); }
  const TInstallerScriptFile& Items(size_t index) const { return items_[index]; }
  TInstallerScriptFile& Add();
  // The first entry, in document order, meant for `family` or for every language.
  const TInstallerScriptFile* FindByFamily(std::u16string_view family) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  TRukObjectList<TInstallerScriptFile> items_;
};

class TInstallerScript {
 public:
  virtual ~TInstallerScript() = default;

  // A damaged script is not an error: whatever the XML reader delivered is
  // kept and the rest stays empty.
  void LoadFromStream(TRukStream& stream);
  // The value of the last setting of that name (ignoring case); empty when none.
  std::u16string GetSetting(std::u16string_view name) const;

  const TInstallerScriptGroup& Actions() const { return actions_; }
  const TInstallerScriptGroup& Components() const { return components_; }
  const TInstallerScriptGroup& License() const { return license_; }
  // "name=value" lines in document order, duplicates kept.
  const TRukStringList& Settings() const { return settings_; }
  const TInstallerScriptGroup& Shortcuts() const { return shortcuts_; }

 private:
  void LoadProduct(const TRukXMLNode& product);
  void LoadSettings(const TRukXMLNode& element);

  TInstallerScriptGroup actions_;
  TInstallerScriptGroup components_;
  TInstallerScriptGroup license_;
  TRukStringList settings_;
  TInstallerScriptGroup shortcuts_;
};
