// An address cut into scheme, user and host, leniently, so a download can check it and a message
// can leave its password out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnel {

// An address as a person typed it, cut where the download looks before anything goes
// out and where a message must leave the password out. The cut is lenient on purpose:
// whatever the form, text that may be a password is found.
struct AddressParts {
    // Before the ':' of a scheme that slashes follow ("http" of "http://"); else empty.
    std::string_view scheme;
    // The ':' and the slashes after the scheme, as typed ("://", ":/", ":\\\\").
    std::string_view separator;
    // Where the authority begins: after the separator, or after any slashes that open
    // an address without a scheme. The authority ends at the next slash or backslash.
    std::size_t authorityBegin = 0;
    // The user part, before the authority's last '@' (a '?' or '#' in it included).
    bool hasUser = false;
    std::string_view user;
    // After the user part's '@', up to the first '?' or '#'.
    std::string_view hostPort;
};

AddressParts splitAddress(std::string_view address);

// The address without the password of its user part, if it has one:
// "https://ann:secret@host/x" gives "https://ann@host/x".
std::string withoutPassword(std::string_view address);

}  // namespace varnel
