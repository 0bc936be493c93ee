#pragma once
// The process-wide settings fixed at boot and read by every subsystem. Only LANG changes later, and
// the engine's set-up replaces the design width as the fixed-height policy gives it.
#include <string>

namespace rdv::settings {

// Debug level: 0 in release builds. Above 0 the error screen replaces the running scene on an
// escaped error and loggers print up to this level.
inline int DEBUG = 0;

inline constexpr int LANG_TH = 1;
inline constexpr int LANG_ID = 2;
inline constexpr int LANG_EN = 3;
inline constexpr int LANG_IN = 4;     // Arabic (the tables named "in")
inline constexpr int LANG_INDIA = 5;  // Hindi (the text table named "india")
inline int LANG = LANG_EN;

inline constexpr int PAK_GOLD = 1;
inline int PAKAGE = PAK_GOLD;

inline const std::string CONFIG_SCREEN_ORIENTATION = "landscape";
inline float CONFIG_SCREEN_WIDTH = 1280;
inline float CONFIG_SCREEN_HEIGHT = 720;
// "FIXED_HEIGHT" at 16:9 and wider; a narrower frame shows the whole design at its width
// ("FIXED_WIDTH"), set with the design width during the engine's initialisation.
inline std::string CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";
// Wider than 16:9; computed once from the frame size before the design width changes.
inline bool CONFIG_ISLARGE_WIDTH = false;

// Build settings: the store page opened for rating and the maker's social-network page, the
// defaults of fansURL and fbIndex until the server names others. Empty in this build.
inline std::string FANS_URL = "";
inline std::string FB_INDEX_URL = "";

// The two gateway base addresses, whole URLs with their scheme ("first.php" is appended to them):
// the test gateway serves debug levels above 5, the live one every other. And the 7-character
// suffix that the login signature shares with the login server. Read from the settings file at
// start (SettingsFile); empty until then.
inline std::string LIVE_GATEWAY;
inline std::string TEST_GATEWAY;
inline std::string LOGIN_SIGN_SUFFIX;
// The 11 characters that the picture upload's signature shares with the upload endpoint; from the
// settings file as well, never written in the code or printed.
inline std::string UPLOAD_KEY;

// The platform this build runs on: "linux" is a desktop build, like "windows" and "mac".
inline std::string PLATFORM = "linux";
inline bool isDesktopPlatform() { return PLATFORM == "linux" || PLATFORM == "windows" || PLATFORM == "mac"; }

}  // namespace rdv::settings
