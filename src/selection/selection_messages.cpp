// The sentences of a selection: the comets left out for unusable cells, or not in the list.
#include "selection/selection_messages.h"

#include <algorithm>

#include "table/columns.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// An empty set gives an empty string; otherwise the comma goes before each heading but the first.
std::string cellNames(CellSet cells) {
    std::string names;
    for (int k : cells.numbers()) {
        names += (names.empty() ? "" : ", ");
        names += cellHeading(k);
    }
    return names;
}

}  // namespace

void UnjudgedComets::add(std::string_view name, CellSet cells) {
    ++count_;
    // Past ten comets only the count grows, so first_ holds as many entries as the smaller of
    // count_ and `named`.
    if (first_.size() < named) {
        first_.push_back({std::string(name), cells});
    }
}

// `later` has kept its own first ten, enough to fill any room left here, so the result equals
// adding its comets one by one: 7 comets taking 12 gain 3 names and a count of 19.
void UnjudgedComets::take(const UnjudgedComets& later) {
    for (const Comet& comet : later.first_) {
        if (first_.size() < named) {
            first_.push_back(comet);
        }
    }
    count_ += later.count_;
}

std::string UnjudgedComets::message() const {
    if (count_ == 0) {
        return {};
    }
    std::string text =
        count_ == 1 ? "1 comet does not match because cells it needs"
                    : std::to_string(count_) + " comets do not match because cells they need";
    text += " do not hold usable numbers: ";
    for (std::size_t i = 0; i < first_.size(); ++i) {
        text += (i == 0 ? "" : ", ");
        text += quotedText(first_[i].name) + " (" + cellNames(first_[i].cells) + ")";
    }
    // With 12 comets, ten are named and " and 2 more" follows.
    if (count_ > first_.size()) {
        text += " and " + std::to_string(count_ - first_.size()) + " more";
    }
    return text + ".";
}

std::string describeNotInList(const std::vector<std::string>& names, std::string_view fileName,
                              std::size_t count) {
    if (names.empty()) {
        return {};
    }
    // Raises the default 0, or a count below the names given, so the unsigned subtraction below
    // cannot wrap: 10 names with a count of 25 end in " and 15 more".
    count = std::max(count, names.size());
    std::string text = count == 1 ? "1 comet of " : std::to_string(count) + " comets of ";
    text += quotedText(fileName) + (count == 1 ? " is" : " are") + " not in the list: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + visibleText(names[i]);
    }
    if (count > names.size()) {
        text += " and " + std::to_string(count - names.size()) + " more";
    }
    return text + ".";
}

}  // namespace varnel
