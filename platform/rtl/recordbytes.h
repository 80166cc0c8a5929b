// Little-endian access to the fields of a record: the bytes that a dialog exchanges with its
// controls and that the settings files hold.
#pragma once

#include <cstdint>

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) { return GetU16(p) | (static_cast<uint32_t>(GetU16(p + 2)) << 16); }
inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
  PutU16(p, static_cast<uint16_t>(v));
  PutU16(p + 2, static_cast<uint16_t>(v >> 16));
}

// Puts 16-bit words one after the other from p, a signed one as its two's complement.
template <class... TWord>
void PutWords(uint8_t* p, TWord... words) {
  ((PutU16(p, static_cast<uint16_t>(words)), p += 2), ...);
}

// Reads 16-bit words one after the other from p into the fields.
template <class... TWord>
void GetWords(const uint8_t* p, TWord&... fields) {
  ((fields = static_cast<TWord>(GetU16(p)), p += 2), ...);
}
