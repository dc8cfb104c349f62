#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// The bytes of an element list as text: UTF-16 after its byte-order mark, UTF-8 when
// they are valid UTF-8 (a leading byte-order mark dropped), otherwise Windows-1252.
// A DOS end-of-file mark (0x1A) after the last line ends the text.
std::string decodeElementText(std::string_view bytes);

// The element lines of a text: it is split at LF, CRLF or a lone CR; a line that is
// empty or holds only spaces, tabs and no-break spaces is no element line; a last line
// without a line end is one.
std::vector<std::string_view> splitElementLines(std::string_view text);

}  // namespace varnel
