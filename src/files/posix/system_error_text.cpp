// The POSIX half of the system's wording for an error number.
#include "files/system_error_text.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace varnel::file_messages {

std::string systemReason(int error) {
    if (error == EDQUOT) {
        return "the disk quota is used up";
    }
    // The system's wording as the end of our sentence: "input/output error". The
    // reentrant form, as threads may fail at once; GNU's returns the text itself.
    char buffer[256];
    std::string text = ::strerror_r(error, buffer, sizeof buffer);
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace varnel::file_messages
