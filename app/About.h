#pragma once

#include <QLatin1StringView>

// Who makes Quilmar and where to find them: shown on the window's copyright line.
namespace About {

inline constexpr QLatin1StringView Copyright{"\xA9 2026 The Quilmar developers"};
inline constexpr QLatin1StringView Site{"https://quilmar.example/"};

} // namespace About
