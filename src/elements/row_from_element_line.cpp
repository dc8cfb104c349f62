// One element line cut by its columns, with no offsets to compute when its bytes are ASCII.
#include "elements/row_from_element_line.h"

#include <vector>

#include "elements/element_columns.h"
#include "text/utf8.h"

namespace varnel {

namespace {

// No field reaches past this character.
constexpr std::size_t lastColumn = 126;

constexpr bool fieldsEndByLastColumn() {
    for (const ElementField& f : elementFields) {
        if (f.firstColumn - 1 + f.length > lastColumn) {
            return false;
        }
    }
    return wholeNameField.firstColumn - 1 + wholeNameField.length <= lastColumn;
}
static_assert(fieldsEndByLastColumn(), "a field past column 126 would be cut short");

// Characters [first, first + length) of the line, counted from 0. The published list is
// ASCII: where the first 126 bytes are, they are the 126 characters the fields take,
// and no offsets need computing.
class LineColumns {
  public:
    // The 126 characters take at most four bytes each.
    static constexpr std::size_t bytesLooked = lastColumn * 4;

    explicit LineColumns(std::string_view line)
        : line_(line.substr(0, lastColumn)), ascii_(isAscii(line_)) {
        if (!ascii_) {
            line_ = line.substr(0, bytesLooked);
            offsets_ = characterOffsets(line_);
        }
    }

    std::string_view field(std::size_t first, std::size_t length) const {
        if (ascii_) {
            return first < line_.size() ? line_.substr(first, length) : std::string_view{};
        }
        const std::size_t characters = offsets_.size() - 1;
        if (first >= characters) {
            return {};
        }
        const std::size_t last = std::min(first + length, characters);
        return line_.substr(offsets_[first], offsets_[last] - offsets_[first]);
    }

  private:
    std::string_view line_;
    bool ascii_;
    std::vector<std::size_t> offsets_;
};

}  // namespace

CometTexts elementTexts(std::string_view line, bool trimName) {
    const LineColumns columns(line);
    CometTexts texts;
    for (const ElementField& f : elementFields) {
        const std::string_view text = columns.field(f.firstColumn - 1, f.length);
        if (f.cell == column::name) {
            texts.name = trimName ? trimSpaces(text) : text;
        } else {
            texts.cells[static_cast<std::size_t>(f.cell - 1)] = trimSpaces(text);
        }
    }
    texts.wholeName =
        trimSpaces(columns.field(wholeNameField.firstColumn - 1, wholeNameField.length));
    return texts;
}

void rowFromElementLine(std::string_view line, CometRow& row, bool trimName) {
    row.assign(elementTexts(line, trimName));
}

}  // namespace varnel
