#include "selection/designation.h"

#include "cometfile/name_codec.h"
#include "text/utf8.h"

namespace varnel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The letters that say what kind of object a designation names.
bool isKindLetter(char c) {
    return c == 'P' || c == 'C' || c == 'D' || c == 'X' || c == 'I' || c == 'A';
}

// Moves `i` past characters of `text` that satisfy `is`; returns how many.
template <typename Is>
std::size_t skip(std::string_view text, std::size_t& i, Is is) {
    const std::size_t start = i;
    while (i < text.size() && is(text[i])) {
        ++i;
    }
    return i - start;
}

// A fragment suffix such as "-B" or "-BW" at `i`, if there is one.
void skipFragment(std::string_view text, std::size_t& i) {
    std::size_t j = i;
    if (j < text.size() && text[j] == '-') {
        ++j;
        if (skip(text, j, isUpper) > 0) {
            i = j;
        }
    }
}

bool endsWord(std::string_view text, std::size_t i) {
    return i == text.size() || text[i] == ' ';
}

// "2P", "73P-B", "1I": a periodic or interstellar number, before "/" or a space.
std::size_t numberedLength(std::string_view text) {
    std::size_t i = 0;
    if (skip(text, i, isDigit) == 0 || i >= text.size() || !isKindLetter(text[i])) {
        return 0;
    }
    ++i;
    skipFragment(text, i);
    return endsWord(text, i) || text[i] == '/' ? i : 0;
}

// "C/1995 O1", "P/1999 XN120", "C/1942 EA", "C/1947 X1-B": kind, year, half-month
// letters with their number.
std::size_t provisionalLength(std::string_view text) {
    std::size_t i = 0;
    if (text.size() < 2 || !isKindLetter(text[0]) || text[1] != '/') {
        return 0;
    }
    i = 2;
    if (skip(text, i, isDigit) == 0 || i >= text.size() || text[i] != ' ') {
        return 0;
    }
    ++i;
    if (skip(text, i, isUpper) == 0) {
        return 0;
    }
    skip(text, i, isDigit);
    skipFragment(text, i);
    return endsWord(text, i) ? i : 0;
}

}  // namespace

std::string_view designationOf(std::string_view name) {
    const std::string_view whole = shownName(name);
    if (const std::size_t n = numberedLength(whole)) {
        return whole.substr(0, n);
    }
    if (const std::size_t n = provisionalLength(whole)) {
        return whole.substr(0, n);
    }
    return whole;
}

CometFileDesignations::CometFileDesignations(const CometTable& cometFile) {
    for (const CometRow& row : cometFile) {
        const std::string_view designation = designationOf(row.Text());
        if (designation.empty() || indexByDesignation_.contains(std::string(designation))) {
            continue;
        }
        indexByDesignation_.emplace(designation, names_.size());
        names_.emplace_back(shownName(row.Text()));
        found_.push_back(false);
    }
}

std::optional<std::size_t> CometFileDesignations::find(std::string_view name) const {
    const auto it = indexByDesignation_.find(std::string(designationOf(name)));
    if (it == indexByDesignation_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool CometFileDesignations::matchName(std::string_view name) {
    const std::optional<std::size_t> comet = find(name);
    if (comet) {
        markFound(*comet);
    }
    return comet.has_value();
}

std::vector<std::string> CometFileDesignations::notFound() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (!found_[i]) {
            names.push_back(names_[i]);
        }
    }
    return names;
}

}  // namespace varnel
