#pragma once
// Language files for the component library: the information block of a
// file, the process-wide localisation and its texts.
#include "Ruk/Base/Icon.h"
#include "Ruk/Base/MUI/LanguageInfo.h"
#include "Ruk/Base/MUI/Localization.h"
