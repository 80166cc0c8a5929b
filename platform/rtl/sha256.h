// SHA-256 (FIPS 180-4) of bytes in memory, as 64 lower-case hexadecimal digits: the digest by
// which the programs know the files they ship.
#pragma once

#include <cstddef>
#include <string>

std::string Sha256Hex(const void* bytes, size_t count);
