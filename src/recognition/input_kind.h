// What kind of input a file or a download is, judged whole or line by line.
#pragma once

#include <cstdint>
#include <string_view>

#include "table/comet_table.h"

namespace varnel {

// What a file or a download holds, as far as the commands that read one kind and would
// make nonsense of the other need to know.
enum class InputKind {
    empty,        // no byte
    blank,        // nothing but blanks and line ends
    cometFile,    // a Varnel comet file
    elementList,  // text with at least one element line whose elements can be used
    htmlPage,     // text that begins with markup, or like a web page with no such line
    otherText,    // any other text without such a line
};

// Whether the texts of one element line give a comet that can be worked with: most of
// the eight values of its date of perihelion and its orbit are numbers. The magnitudes
// may be missing.
bool hasUsableElements(const CometTexts& comet);

// Whether a text begins, after blanks and line ends, with a tag ("<!DOCTYPE html>",
// "<html>", "<?xml"): no element line does, since each begins with a name.
bool startsLikeHtml(std::string_view text);

// Whether a text begins, after blanks and line ends, with what only markup begins with
// ("<!DOCTYPE", "<html", "<?xml", "<pre" and a few more, in any case): a page a browser
// saved, whose element lines between its tags are no list to convert, since its first
// comet is fused with the tags before it and its last line is a tag.
bool startsWithMarkup(std::string_view text);

// Tells an element list from other text while its lines go by one at a time, so that a
// list read in pieces is judged without being kept.
class ElementListJudge {
  public:
    // Each element line of the list, in order, as elementTexts cuts it. The name of the
    // first begins the text, but for blank lines and a byte-order mark.
    void take(const CometTexts& comet) {
        if (lines_++ == 0) {
            html_ = startsLikeHtml(comet.name);
            markup_ = startsWithMarkup(comet.name);
        }
        usable_ = usable_ || hasUsableElements(comet);
    }

    // A line known to have usable elements (every cell a number), without its texts but
    // for the line itself, by whose start a first line may still tell a web page.
    void takeUsableLine(std::string_view line) {
        if (lines_++ == 0) {
            markup_ = startsWithMarkup(line);
        }
        usable_ = true;
    }

    // Each piece of the text the lines are cut from, blank lines and all: a text of
    // blank lines is blank, not empty.
    void takeText(std::string_view text) { text_ = text_ || !text.empty(); }

    // A piece of text and its element lines in order, up to the first that settles the
    // verdict; whether it is settled, and the lines after need not be read.
    bool takeLines(std::string_view text);

    // What a judge of the lines that follow these took, as if this one had taken them.
    void append(const ElementListJudge& later) {
        text_ = text_ || later.text_;
        html_ = lines_ == 0 ? later.html_ : html_;
        markup_ = lines_ == 0 ? later.markup_ : markup_;
        lines_ += later.lines_;
        usable_ = usable_ || later.usable_;
    }

    // empty, blank, elementList, htmlPage or otherText.
    InputKind verdict() const;
    bool holdsComets() const { return usable_ && !markup_; }
    // Whether further lines can no longer change the verdict.
    bool settled() const { return usable_ || markup_; }

  private:
    std::int64_t lines_ = 0;
    bool text_ = false;
    bool usable_ = false;
    bool html_ = false;
    bool markup_ = false;  // the first line begins with markup: a web page whatever follows
};

// The kind of the bytes of a whole file or download.
InputKind recognizeInput(std::string_view bytes);
// The same for bytes that are no comet file, from their text as elementTextOf decoded
// it, for a reader that goes on to cut that text into rows and need not decode it twice.
InputKind recognizeElementText(std::string_view text);

// Whether the bytes hold an element line with usable elements, whatever they begin
// with: a saved web page of the list holds its lines among the tags, and is as much
// the list as the text is.
bool holdsElementLines(std::string_view bytes);

}  // namespace varnel
