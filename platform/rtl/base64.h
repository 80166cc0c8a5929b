// Base64 (RFC 4648, with padding), for the terminal's protocols that carry bytes in text: the
// kitty graphics payload, the clipboard of OSC 52.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string Base64(const std::vector<uint8_t>& bytes);
