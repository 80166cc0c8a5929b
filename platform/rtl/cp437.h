// Code page 437, the character set of the PC's text screen and of the programs' files.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character a code page 437 cell shows (0 shows as a blank).
char32_t Cp437ToChar32(uint8_t c);
// The code page 437 character for a Unicode character, or -1 when it has none.
int Char32ToCp437(char32_t c);

// Text conversion; control characters pass unchanged.
std::string Cp437ToUtf8(const std::string& text);
// Every character as the glyph the screen shows for it, control characters too (0 a blank).
std::string Cp437GlyphsToUtf8(const std::string& text);
// False (with the reason) when the text is not UTF-8 or holds a character code page 437 lacks.
bool Utf8ToCp437(const std::string& text, std::string& out, std::string* error = nullptr);

// The text as a search that ignores case and accents compares it: the code page's letters become
// their plain lower-case letters (É, é, è, ê and ë are e; ß is ss; æ and Æ are ae); other characters stay.
std::string FoldForSearch(const std::string& text);

// Decodes one UTF-8 character at pos; returns its length, or 0 when the bytes are not UTF-8.
size_t DecodeUtf8(const std::string& text, size_t pos, char32_t& c);
