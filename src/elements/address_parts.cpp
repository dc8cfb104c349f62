// An address cut into its parts, and the address without its password.
#include "elements/address_parts.h"

#include <algorithm>

namespace varnel {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSchemeCharacter(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool isSlash(char c) {
    return c == '/' || c == '\\';
}

std::size_t slashesFrom(std::string_view text, std::size_t i) {
    while (i < text.size() && isSlash(text[i])) {
        ++i;
    }
    return i;
}

}  // namespace

AddressParts splitAddress(std::string_view address) {
    AddressParts parts;
    std::size_t i = 0;
    if (!address.empty() && isLetter(address[0])) {
        std::size_t colon = 1;
        while (colon < address.size() && isSchemeCharacter(address[colon])) {
            ++colon;
        }
        // "user:pw@host" has no slash after its ':', so "user" is no scheme.
        const std::size_t afterSlashes = slashesFrom(address, colon + 1);
        if (colon < address.size() && address[colon] == ':' && afterSlashes > colon + 1) {
            parts.scheme = address.substr(0, colon);
            parts.separator = address.substr(colon, afterSlashes - colon);
            i = afterSlashes;
        }
    }
    if (parts.scheme.empty()) {
        i = slashesFrom(address, 0);
    }
    parts.authorityBegin = i;
    const std::size_t end = std::min(address.find_first_of("/\\", i), address.size());
    std::string_view authority = address.substr(i, end - i);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        parts.hasUser = true;
        parts.user = authority.substr(0, at);
        authority.remove_prefix(at + 1);
    }
    parts.hostPort = authority.substr(0, authority.find_first_of("?#"));
    return parts;
}

std::string withoutPassword(std::string_view address) {
    const AddressParts parts = splitAddress(address);
    const std::size_t colon = parts.user.find(':');
    if (!parts.hasUser || colon == std::string_view::npos) {
        return std::string(address);
    }
    return std::string(address.substr(0, parts.authorityBegin + colon)) +
           std::string(address.substr(parts.authorityBegin + parts.user.size()));
}

}  // namespace varnel
