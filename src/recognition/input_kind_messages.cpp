// The sentences about an input of the wrong kind, worded for what the input turned out to be.
#include "recognition/input_kind_messages.h"

#include "elements/download_messages.h"
#include "text/visible_text.h"

namespace varnel::input_kind_messages {

namespace {

// The refusals built here get their kind from this one helper, so they differ only in their text.
Failure wrongKind(std::string text) {
    return {FailureKind::wrongKindOfInput, std::move(text)};
}

}  // namespace

// A subject ends without a verb or full stop, because the messages below append " holds", " is"
// and the rest to it.
std::string fileSubject(std::string_view path) {
    return "The file " + quotedText(path);
}

std::string downloadSubject(std::string_view url) {
    return download_messages::subject(url);
}

std::string standardInputSubject() {
    return "The standard input";
}

// With the subject "The standard input" and the kind blank, this gives "The standard input holds
// no comet elements: it is blank." refuseAsElementList accepts an elementList and sends a
// cometFile to cometFileNotList, so from there only the other kinds arrive.
Failure noCometElements(std::string_view subject, InputKind kind) {
    const std::string opening = std::string(subject) + " holds no comet elements";
    switch (kind) {
        case InputKind::empty:
            return wrongKind(opening + ": it is empty.");
        case InputKind::blank:
            return wrongKind(opening + ": it is blank.");
        case InputKind::htmlPage:
            return wrongKind(opening + ": it is a web page (HTML), not an element list.");
        case InputKind::cometFile:
            return wrongKind(opening + ": it is a Varnel comet file, not an element list.");
        // These kinds have no wording of their own and leave the switch for the general sentence
        // below, so the function returns a Failure for them too.
        case InputKind::otherText:
        case InputKind::elementList:
            break;
    }
    return wrongKind(opening +
                     ": no line of it has a comet's date and orbit in the columns of the element "
                     "list.");
}

// Each ending brings its own full stop, so the opening must have none.
Failure cometFileNotList(std::string_view subject, bool outputComesSecond) {
    return wrongKind(std::string(subject) + " is a comet file, not an element list" +
                     (outputComesSecond ? "; the output comes second." : "."));
}

// refuseAsCometFile calls this only after looksLikeCometFile has said no, and recognizeInput makes
// the same test first, so cometFile does not come from there.
Failure notACometFile(std::string_view subject, InputKind kind) {
    const std::string opening(subject);
    switch (kind) {
        case InputKind::empty:
            return wrongKind(opening + " is empty, so it holds no comets.");
        case InputKind::blank:
            return wrongKind(opening + " is blank, so it holds no comets.");
        case InputKind::elementList:
            return wrongKind(opening + " is an element list, not a Varnel comet file.");
        case InputKind::htmlPage:
            return wrongKind(opening + " is a web page (HTML), not a Varnel comet file.");
        case InputKind::otherText:
        case InputKind::cometFile:
            break;
    }
    return wrongKind(opening + " is a text file, not a Varnel comet file.");
}

// refuseAsCometFile comes here last, once the row count is not above 0 and the reader has reported
// no problem.
Failure cometFileWithoutComets(std::string_view subject) {
    return wrongKind(std::string(subject) + " is a comet file that holds no comets.");
}

}  // namespace varnel::input_kind_messages
