/*
 * Loads the install script XML into groups of file entries plus a list of "name=value" settings.
 * LoadFromStream looks below the document's first node for setup/license and for product.
 * LoadProduct passes each known section to a group's Load or to LoadSettings. A group's Load turns
 * bare text into one entry or walks the children through the virtual LoadItem, which keeps only
 * File elements.
 */
#include "setup/core/portable/InstallScript.h"

#include "Ruk/Base/FileFormats/XML/Document.h"
#include "Ruk/Base/Paths.h"
#include "Ruk/Base/Strings.h"

void TInstallerScriptFile::Load(const TRukXMLNode& element) {
  Source = element.NodeValue();
  Name = element.Attributes().GetValue(u"name");
  LanguageFamily = element.Attributes().GetValue(u"lang-family");
}

std::u16string TInstallerScriptFile::GetSourceName() const {
  return Source.empty() ? rukExtractFileName(Name) : Source;
}

bool TInstallerScriptFile::MatchesFamily(std::u16string_view family) const {
  // An empty family matches any family; because FindByFamily takes the first match in document
  // order, an untagged entry placed before a tagged one wins.
  return LanguageFamily.empty() || rukSameText(LanguageFamily, family);
}

void TInstallerScriptGroup::Load(const TRukXMLNode& element) {
  // No child nodes: the element can only carry text.
  if (element.Count() == 0) {
    // A group holding only a file name stands for one entry for every language.
    if (!element.NodeValue().empty()) Add().Name = element.NodeValue();
    return;
  }
  for (int i = 0; i < element.Count(); ++i) LoadItem(*element.Nodes(i));
}

void TInstallerScriptGroup::LoadItem(const TRukXMLNode& element) {
  // Other element names are skipped without error; the name is compared ignoring case.
  if (rukSameText(element.NodeName(), u"File")) Add().Load(element);
}

TInstallerScriptFile& TInstallerScriptGroup::Add() { return items_.Emplace(); }

const TInstallerScriptFile* TInstallerScriptGroup::FindByFamily(std::u16string_view family) const {
  for (const TInstallerScriptFile& file : items_)
    if (file.MatchesFamily(family)) return &file;
  return nullptr;
}

void TInstallerScript::LoadFromStream(TRukStream& stream) {
  TRukXMLDocument document;
  document.LoadFromStream(stream);
  // An empty document leaves every group and the settings empty.
  if (document.Count() == 0) return;
  const TRukXMLNode& root = *document.Nodes(0);

  if (const TRukXMLNode* setup = root.FindNode(u"setup"))
    if (const TRukXMLNode* license = setup->FindNode(u"license")) license_.Load(*license);

  if (const TRukXMLNode* product = root.FindNode(u"product")) LoadProduct(*product);
}

void TInstallerScript::LoadProduct(const TRukXMLNode& product) {
  for (int i = 0; i < product.Count(); ++i) {
    const TRukXMLNode& child = *product.Nodes(i);
    const std::u16string& name = child.NodeName();
    // Independent tests: a section named twice collects the entries of both.
    if (rukSameText(name, u"Components")) components_.Load(child);
    if (rukSameText(name, u"Actions")) actions_.Load(child);
    if (rukSameText(name, u"Settings")) LoadSettings(child);
    if (rukSameText(name, u"Shortcuts")) shortcuts_.Load(child);
  }
}

void TInstallerScript::LoadSettings(const TRukXMLNode& element) {
  for (int i = 0; i < element.Count(); ++i) {
    const TRukXMLNode& setting = *element.Nodes(i);
    // Every child is taken as a setting, whatever its element name.
    settings_.Add(setting.Attributes().GetValue(u"name") + u"=" + setting.Attributes().GetValue(u"value"));
  }
}

std::u16string TInstallerScript::GetSetting(std::u16string_view name) const {
  // Walks backwards so the last setting wins: "a=1" followed by "A=2" gives "2".
  for (size_t i = settings_.Count(); i-- > 0;)
    if (rukSameText(settings_.Names(i), name)) return settings_.ValueFromIndex(i);
  return {};
}
