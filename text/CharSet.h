#pragma once

// The characters the controller's display can show. Every character that enters a name goes through this
// test; the callers refuse what it rejects.

#include <cstdint>

// True when the controller can show the UTF-16 code unit c. Surrogates are always refused, so nothing
// outside the Basic Multilingual Plane can enter a name. The language index picks an extra list of letters,
// but every such list also lies inside the sets accepted for all languages, so the answer is the same for
// every index.
bool ZK4CharSet_isCharMapped(char16_t c, std::uint8_t language);
