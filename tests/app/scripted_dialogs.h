/*
 * Answers the window's dialogs from a queue filled beforehand: a file dialog takes the oldest
 * queued answer, while requests and message texts are recorded for the test to inspect. Queue the
 * answers before the action that opens the dialog, because an answer needed but not queued fails
 * the test, and so does one left unused at destruction.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/dialogs.h"

namespace varnel::test {

// Dialogs that answer from a script and remember what the window showed.
class ScriptedDialogs final : public Dialogs {
  public:
    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    // An answer left over means the window never asked what the test expected it to.
    ~ScriptedDialogs() override {
        EXPECT_TRUE(answers_.empty())
            << answers_.size() << " scripted file dialog answer(s) unused";
    }

    void choose(std::string path) { answers_.push_back({std::move(path), std::nullopt}); }
    void cancel() { answers_.push_back({"", Failure{FailureKind::cancelled, "cancelled"}}); }
    void fail(Failure failure, std::string nameLeftInDialog = {}) {
        answers_.push_back({std::move(nameLeftInDialog), std::move(failure)});
    }

    FileDialogAnswer showFileDialog(const FileDialogRequest& request) override {
        requests.push_back(request);
        // front() on an empty deque is undefined, so this case returns before it. The failure is
        // recorded without throwing, and the window gets a cancelled answer to carry on with.
        if (answers_.empty()) {
            ADD_FAILURE() << "the file dialog was shown without a scripted answer";
            return {"", Failure{FailureKind::cancelled, "no answer"}};
        }
        FileDialogAnswer answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    void showWarning(const std::string& text) override { warnings.push_back(text); }
    void showInformation(const std::string& text) override { informations.push_back(text); }

    std::vector<FileDialogRequest> requests;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;

  private:
    std::deque<FileDialogAnswer> answers_;
};

}  // namespace varnel::test
