/*
 * TRukLocalization is an INI file of texts plus a list of listeners, and rukLocalization() returns
 * the process-wide instance. Loaded sets the default code page from File/ANSICP and then calls
 * LangChanged. LangChanged fills the keys the language lacks from English, then notifies in a
 * fixed order: LocalizationChanged2, LocalizationChanged3, the window message, and finally
 * LocalizationChanged. LangGet and LangApplyTo read from the process-wide instance.
 */
#include "Ruk/Base/MUI/Localization.h"

#include <algorithm>

#include "Ruk/Base/DefaultCodePage.h"
#include "Ruk/Base/MUI/LanguageFolder.h"
#include "Ruk/Base/StringList.h"
#include "Ruk/Base/Strings.h"

namespace {
constexpr char16_t kEnglishFile[] = u"English.lng";
constexpr char16_t kRussianFile[] = u"Russian.lng";

// Returns the text after the last \, / or :; for example, "C:\Langs\German.lng" gives
// "German.lng".
std::u16string_view FileNamePart(std::u16string_view path) {
  size_t delimiter = path.find_last_of(u"\\/:");
  return delimiter == std::u16string_view::npos ? path : path.substr(delimiter + 1);
}
}  // namespace

TRukLocalization::TRukLocalization() : languageFolder_(rukDefaultLanguageFolder()) {}

void TRukLocalization::LoadFromFile(const std::u16string& fileName) {
  // A name with no delimiter is looked up in the language folder: "German.lng" becomes
  // languageFolder_ + "German.lng", while "./German.lng" is used as given. An empty name passes
  // through unchanged.
  bool bare = !fileName.empty() && FileNamePart(fileName).size() == fileName.size();
  TRukIniFile::LoadFromFile(bare ? languageFolder_ + fileName : fileName);
}

void TRukLocalization::Loaded() {
  // A negative value is no code page; it means the system's one, like a missing value.
  rukSetDefaultCodePage(static_cast<uint32_t>(std::max(0, ReadInteger(u"File", u"ANSICP", 0))));
  LangChanged();
}

void TRukLocalization::AddListener(IRukLocalizationSubscriber* listener) {
  // Null and duplicate registrations are ignored, so each listener is notified at most once per
  // event.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

// Unregistering a pointer that is not in the list does nothing.
void TRukLocalization::RemoveListener(IRukLocalizationSubscriber* listener) { std::erase(listeners_, listener); }

void TRukLocalization::LangChanged() {
  // Merging comes before any notification so that listeners read the completed texts.
  MergeEnglish();
  NotifyEach(&IRukLocalizationListener2::LocalizationChanged2);
  NotifyEach(&IRukLocalizationListener3::LocalizationChanged3);
  if (NotifyWindows) NotifyWindows(kLanguageChangedMessage);
  NotifyEach(&IRukLocalizationListener::LocalizationChanged);
}

// English and Russian are complete; every other language falls back to
// English for the keys it lacks.
void TRukLocalization::MergeEnglish() {
  // Only the file name is compared, so the folder the file came from does not matter.
  std::u16string_view current = FileNamePart(FileName());
  if (rukSameText(current, kEnglishFile) || rukSameText(current, kRussianFile)) return;
  // English.lng is always read from the language folder, even when the current file came from
  // elsewhere.
  TRukIniFile english(languageFolder_ + kEnglishFile);
  Merge(english, false);
}

// A listener may unregister itself or others while being notified: each one
// is called only while it is still registered.
template <typename Listener>
void TRukLocalization::NotifyEach(void (Listener::*notification)()) {
  std::vector<IRukLocalizationSubscriber*> snapshot = listeners_;
  for (IRukLocalizationSubscriber* subscriber : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), subscriber) == listeners_.end()) continue;
    // dynamic_cast limits each pass to subscribers that implement that interface; a subscriber
    // implementing several gets each notification in turn.
    if (auto* listener = dynamic_cast<Listener*>(subscriber)) (listener->*notification)();
  }
}

TRukLocalization& rukLocalization() {
  // Constructed on first use, so the language folder is resolved then; the language guarantees
  // that this initialisation happens only once.
  static TRukLocalization localization;
  return localization;
}

std::u16string LangGet(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue) {
  const TRukLocalization& texts = rukLocalization();
  // A missing key gives the default. A present key, even an empty one, gives its text with every
  // literal backslash-n pair turned into CR LF.
  if (!texts.ValueExists(section, key)) return std::u16string(defaultValue);
  return rukStringReplace(texts.ReadString(section, key, u""), u"\\n", u"\r\n");
}

void LangApplyTo(std::u16string_view section, TRukStringList& items) {
  for (size_t i = 0; i < items.Count(); ++i) {
    // Keys are "i[0]", "i[1]" and so on. An item without a text keeps its current string, because
    // that string is passed as the default.
    std::u16string key = u"i[" + rukIntToStr(static_cast<int64_t>(i)) + u"]";
    items.Put(i, LangGet(section, key, items[i]));
  }
}
