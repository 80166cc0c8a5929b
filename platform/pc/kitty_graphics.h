// The kitty graphics protocol (kitty, WezTerm, Konsole, Ghostty): commands as application program
// command strings, ESC _ G keys ; payload ESC \, with the payload in base64 and cut into chunks of
// 4096 characters (each but the last marked m=1).
//
// Only the protocol's core, which every terminal of it has: images sent as PNG and placed at the
// cursor (a=T, the cursor left where it is) over those placed before (a higher z), and deleted
// with their data (a=d). Every command asks for no answer (q=2), so that no reply mixes with the
// keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ids of the program's images: the whole picture, and the pieces drawn over it since.
constexpr uint32_t KittyPictureId = 20037;

// The query whose answer says that the terminal speaks the protocol: ESC _ G i=31;OK ESC \.
constexpr char KittyQuery[] = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
constexpr int KittyQueryId = 31;

// Removes every image on the screen with its data (the program's, on its own screen).
constexpr char KittyDeleteAll[] = "\033_Ga=d,d=A,q=2\033\\";

// A PNG picture shown at the cursor as image `id` at height z.
std::string KittyShowPng(const std::vector<uint8_t>& png, uint32_t id, int z);
// Removes image `id` and its data.
std::string KittyDelete(uint32_t id);

