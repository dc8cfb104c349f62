// What kind of input a file or download is, judged from its bytes.
#include "recognition/input_kind.h"

#include <cctype>

#include "cometfile/file_kind.h"
#include "elements/element_lines.h"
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

bool startsLikeHtml(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos || text[first] != '<' || first + 1 >= text.size()) {
        return false;
    }
    const auto next = static_cast<unsigned char>(text[first + 1]);
    return std::isalpha(next) != 0 || next == '!' || next == '?';
}

InputKind ElementListJudge::verdict() const {
    if (usable_) {
        return InputKind::elementList;
    }
    if (lines_ == 0) {
        return InputKind::empty;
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
    ElementLineCursor lines(text);
    while (!judge.holdsComets()) {
        const auto line = lines.next();
        if (!line) {
            break;
        }
        judge.take(elementTexts(*line, /*trimName=*/false));
    }
    return judge.verdict();
}

}  // namespace varnel
