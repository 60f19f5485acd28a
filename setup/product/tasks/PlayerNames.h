#pragma once
// The names under which the player registers itself and its shortcuts: the
// current one and that of the third major version.
constexpr char16_t kPlayerName[] = u"Vexal";
constexpr char16_t kPlayerName3[] = u"Vexal3";
