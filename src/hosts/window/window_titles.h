// The window's title, the same on every window host.
#pragma once

namespace arkenta {

// The demonstration's title; the complete edition is not a demonstration.
constexpr const char* WINDOW_TITLE = "Arkenta Polyfoldometric v1.0 Demo";
constexpr const char* COMPLETE_EDITION_WINDOW_TITLE =
    "Arkenta Polyfoldometric v1.0";

}  // namespace arkenta
