#pragma once

#include <string_view>

// The maker's texts, shown unchanged in the status bar, the report and the info windows.
inline constexpr std::string_view MakerNotice = "© 2026 Pegulon-Team";
inline constexpr std::string_view MakerCompany = "Pegulon-Team";
inline constexpr std::string_view MakerEmail = "pegulon@example.org";
inline constexpr std::string_view MakerWeb = "https://example.org/pegulon";
