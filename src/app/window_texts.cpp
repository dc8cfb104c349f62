#include "app/window_texts.h"

#include "text/visible_text.h"

namespace varnel::window_texts {

Failure dialogCancelled() {
    return {failure_number::cancelled, "The file dialog was cancelled."};
}

Failure noFileChosen() {
    return {failure_number::badFileName, "The file dialog closed without a file name."};
}

Failure cannotLookUp(std::string_view path, std::string_view reason) {
    return {failure_number::badFileName,
            "The name \"" + visibleText(path) +
                "\" cannot be used for a file: " + std::string(reason) + "."};
}

}  // namespace varnel::window_texts
