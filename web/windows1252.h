// Creatures 1 was written on Windows in code page 1252: an object's title and the file names its
// scripts give are bytes of that code page. The page shows them in Unicode, and hands the port the
// player's file names (which the browser gives in Unicode) in that code page, so that they match
// the names the scripts give as the game matches them.

#ifndef VELLUMAR_WEB_WINDOWS1252_H_
#define VELLUMAR_WEB_WINDOWS1252_H_

#include <optional>
#include <string>
#include <string_view>

namespace vellumar {

// `bytes` of code page 1252 as UTF-8. Every byte has a character: the five that Windows leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same numbers,
// as Windows itself decodes them.
std::string utf8FromWindows1252(std::string_view bytes);

// The UTF-8 `text` in code page 1252, or nothing when it is not valid UTF-8 or holds a
// character that the code page lacks.
std::optional<std::string> windows1252FromUtf8(std::string_view text);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_WINDOWS1252_H_
