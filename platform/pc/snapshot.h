// Snapshots of what the user would see: the graphics screen as a PNG picture, the text screen as
// a text dump. With NEREOLOG_SNAPSHOTS naming a folder, the headless display writes them as the
// program presents its screens (graphics frames at most every NEREOLOG_SNAPSHOT_MS milliseconds,
// 250 by default, and always the last one before text mode returns).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFramebuffer;
class TTextScreen;

// The visible screen (640 × 480 or 640 × 350) with the colours of its palette and DAC.
bool WriteScreenPng(const TFramebuffer& screen, const std::string& path, std::string& error);
// The same picture as the bytes of a PNG file.
bool EncodeScreenPng(const TFramebuffer& screen, std::vector<uint8_t>& png, std::string& error);

// The snapshot folder's next file names: gfx-0001.png, text-0002.txt, ... in one sequence.
void SnapshotGraphicsScreen(const TFramebuffer& screen, bool final);
void SnapshotTextScreen(const TTextScreen& screen);
