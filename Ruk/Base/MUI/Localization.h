#pragma once
// The process-wide language texts that the component library's controls ask
// for their own texts, and the notification of a language change.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Ruk/Base/FileFormats/INI.h"

class TRukStringList;

// Anything registered for language changes. Which notifications it receives
// depends on the listener interfaces it implements.
class IRukLocalizationSubscriber {
 public:
  virtual ~IRukLocalizationSubscriber() = default;
};

// Notified last, after the application's windows.
class IRukLocalizationListener : public virtual IRukLocalizationSubscriber {
 public:
  virtual void LocalizationChanged() = 0;
};

// Notified first.
class IRukLocalizationListener2 : public virtual IRukLocalizationSubscriber {
 public:
  virtual void LocalizationChanged2() = 0;
};

// Notified after every IRukLocalizationListener2.
class IRukLocalizationListener3 : public virtual IRukLocalizationSubscriber {
 public:
  virtual void LocalizationChanged3() = 0;
};

// A control that reloads its texts when its form hears of a language change.
class IRukLocalizableComponent {
 public:
  virtual ~IRukLocalizableComponent() = default;
  virtual void Localize() = 0;
};

class TRukLocalization : public TRukIniFile {
 public:
  // Sent with both parameters 0 to the application's windows on a change.
  static constexpr uint32_t kLanguageChangedMessage = 0x0400 + 101;  // WM_USER + 101

  TRukLocalization();

  // Where bare file names are looked up: "Langs" beside the program.
  const std::u16string& LanguageFolder() const { return languageFolder_; }
  void SetLanguageFolder(std::u16string folder) { languageFolder_ = std::move(folder); }

  // A file name without a folder is taken from the language folder.
  void LoadFromFile(const std::u16string& fileName) override;

  void AddListener(IRukLocalizationSubscriber* listener);
  void RemoveListener(IRukLocalizationSubscriber* listener);

  // Lays English under the texts unless they are English or Russian, then
  // notifies the listeners and the application's windows.
  void LangChanged();

  // Sends `message` to the application's main window and every form; set by
  // the component library's application object, which knows them.
  std::function<void(uint32_t message)> NotifyWindows;

 protected:
  // Takes the default 8-bit code page from File/ANSICP, then LangChanged.
  void Loaded() override;

 private:
  void MergeEnglish();
  template <typename Listener>
  void NotifyEach(void (Listener::*notification)());

  std::u16string languageFolder_;
  std::vector<IRukLocalizationSubscriber*> listeners_;
};

// The process-wide localisation, created empty on first use.
TRukLocalization& rukLocalization();

// The text of the process-wide localisation with every backslash-n pair
// turned into CR LF; `defaultValue` unchanged when section or key is missing.
std::u16string LangGet(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue);
// Item i of `items` becomes LangGet(section, "i[<i>]", item i).
void LangApplyTo(std::u16string_view section, TRukStringList& items);
