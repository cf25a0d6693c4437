#pragma once

#include <cstdint>

namespace Quarnel {

// Four characters as one number, the first in the highest byte, which is how hosts write identifiers.
constexpr std::int32_t FourCharCode(const char (&text)[5]) {
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

// What hosts know the plug-in by. Saved projects find it again by these codes, so they never change.
namespace Identity {

inline constexpr char Name[] = "Vorlane";
inline constexpr char ShortName[] = "Vorl";
inline constexpr char Vendor[] = "Quarnel";
inline constexpr char VersionText[] = "1.0.16";
inline constexpr std::int32_t VersionCode = 0x10010; // A byte each for major, minor and patch.
inline constexpr std::int32_t ProductCode = FourCharCode("Vrl1");
inline constexpr std::int32_t VendorCode = FourCharCode("Qrnl");
inline constexpr char AaxIdentifier[] = "com.quarnel.vorlane";

} // namespace Identity

} // namespace Quarnel
