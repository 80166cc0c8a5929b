// The kitty graphics protocol (kitty, WezTerm, Konsole, Ghostty): commands as application program
// command strings, ESC _ G keys ; payload ESC \, with the payload in base64 and cut into chunks of
// 4096 characters (each but the last marked m=1).
//
// The picture is one image with an id of its own: placed at the cursor (a=T, the cursor left
// where it is), its changed parts written into its frame (a=f, r=1 at x, y), deleted with its data
// when graphics end (a=d, d=I). Every command asks for no answer (q=2), so the terminal's replies
// never mix with the keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t KittyImageId = 20037;

// The query whose answer says that the terminal speaks the protocol: ESC _ G i=31;OK ESC \.
constexpr char KittyQuery[] = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
constexpr int KittyQueryId = 31;

// A PNG picture shown at the cursor as the image, replacing what it showed before.
std::string KittyShowPng(const std::vector<uint8_t>& png);
// A PNG picture written into the shown image with its top-left corner at (x, y).
std::string KittyPatchPng(const std::vector<uint8_t>& png, int x, int y);
// Removes the image and its data from the screen and the terminal's memory.
std::string KittyDelete();

// The protocol's base64 (RFC 4648, with padding).
std::string Base64(const std::vector<uint8_t>& bytes);
