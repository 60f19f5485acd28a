#include "Ruk/UI/Skins/RootResourceCollection.h"

// Outside Windows there are no module resources and no app theme: a program
// or test supplies skins through SetSkinSource.
std::optional<std::vector<uint8_t>> rukModuleSkinResource(const std::u16string&) { return std::nullopt; }

bool rukIsWindows11OrLater() { return false; }

bool rukFollowAppTheme(TRukRootResourceCollectionImpl&) { return false; }
