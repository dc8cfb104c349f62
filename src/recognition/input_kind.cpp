// What kind of input a file or download is, judged from its bytes.
#include "recognition/input_kind.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "cometfile/file_kind.h"
#include "elements/element_lines.h"
#include "elements/element_text.h"
#include "elements/row_from_element_line.h"
#include "numbers/number_text.h"
#include "table/cell_set.h"

namespace varnel {

bool hasUsableElements(const CometTexts& comet) {
    // Most of the orbit's cells, so that a typing error in a real list does not make it
    // text, while a web page or a binary file read as a list has next to no number there.
    int numbers = 0;
    for (int k = 1; k <= CometTexts::cellCount; ++k) {
        if (orbitCells.contains(k) && !parseReal(comet.cell(k)).problem) {
            ++numbers;
        }
    }
    return 2 * numbers > orbitCells.size();
}

namespace {

// The text from its first byte that is no blank or line end, past a byte-order mark;
// empty when it has none.
std::string_view firstNonBlank(std::string_view text) {
    if (text.starts_with(utf8ByteOrderMark)) {
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

bool startsLikeHtml(std::string_view text) {
    text = firstNonBlank(text);
    if (text.size() < 2 || text[0] != '<') {
        return false;
    }
    const auto next = static_cast<unsigned char>(text[1]);
    return std::isalpha(next) != 0 || next == '!' || next == '?';
}

bool startsWithMarkup(std::string_view text) {
    text = firstNonBlank(text);
    // The openings browsers and servers write, each followed by what may end a tag's
    // name: "<prefix" or "<htmlish" is no tag of these.
    constexpr std::array<std::string_view, 7> openings = {"<!doctype", "<html", "<head", "<body",
                                                          "<?xml",     "<pre",  "<!--"};
    return std::any_of(openings.begin(), openings.end(), [text](std::string_view opening) {
        if (text.size() < opening.size()) {
            return false;
        }
        for (std::size_t i = 0; i < opening.size(); ++i) {
            // By hand, not std::tolower: a Turkish locale lowers 'I' to another letter.
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != opening[i]) {
                return false;
            }
        }
        if (opening == "<!--" || text.size() == opening.size()) {
            return true;
        }
        const char after = text[opening.size()];
        return after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' ||
               after == '\n';
    });
}

bool ElementListJudge::takeLines(std::string_view text) {
    takeText(text);
    ElementLineCursor lines(text);
    while (!settled()) {
        const auto line = lines.next();
        if (!line) {
            return false;
        }
        take(elementTexts(*line, /*trimName=*/false));
    }
    return true;
}

InputKind ElementListJudge::verdict() const {
    if (markup_) {
        return InputKind::htmlPage;
    }
    if (usable_) {
        return InputKind::elementList;
    }
    if (lines_ == 0) {
        return text_ ? InputKind::blank : InputKind::empty;
    }
    return html_ ? InputKind::htmlPage : InputKind::otherText;
}

InputKind recognizeInput(std::string_view bytes) {
    if (looksLikeCometFile(bytes)) {
        return InputKind::cometFile;
    }
    std::string converted;
    return recognizeElementText(elementTextOf(bytes, converted));
}

InputKind recognizeElementText(std::string_view text) {
    ElementListJudge judge;
    judge.takeLines(text);
    return judge.verdict();
}

bool holdsElementLines(std::string_view bytes) {
    if (looksLikeCometFile(bytes)) {
        return false;
    }
    std::string converted;
    ElementLineCursor lines(elementTextOf(bytes, converted));
    while (const auto line = lines.next()) {
        if (hasUsableElements(elementTexts(*line, /*trimName=*/false))) {
            return true;
        }
    }
    return false;
}

}  // namespace varnel
