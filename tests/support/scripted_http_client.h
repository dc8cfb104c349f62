// ScriptedHttpClient: an HttpClient answering from a script, for tests of the download.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/http_client.h"

namespace varnel::test {

// An HTTP client that answers from a script instead of a network: each Send() takes
// the next answer, a response (status and body) or a failure, and the addresses the
// caller opened are kept for the test to read back.
class ScriptedHttpClient final : public HttpClient {
  public:
    // `lengthAnnounced`: whether the response said how long its body is.
    void respond(int status, std::string body, bool lengthAnnounced = true) {
        answers_.push_back({std::nullopt, status, std::move(body), lengthAnnounced});
    }
    void fail(TransferFailure failure) { answers_.push_back({std::move(failure), 0, {}, true}); }

    void Open(std::string_view url) override { opened.emplace_back(url); }
    std::optional<TransferFailure> Send() override {
        ++sends;
        if (answers_.empty() || opened.size() != static_cast<std::size_t>(sends)) {
            TransferFailure noAnswer;
            noAnswer.description = "The test script has no answer.";
            return noAnswer;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        status_ = answer.status;
        body_ = std::move(answer.body);
        lengthAnnounced_ = answer.lengthAnnounced;
        return answer.failure;
    }
    int Status() const override { return status_; }
    const std::string& ResponseText() const override { return body_; }
    std::string TakeResponseText() override {
        std::string taken = std::move(body_);
        body_.clear();
        return taken;
    }
    bool LengthAnnounced() const override { return lengthAnnounced_; }

    std::vector<std::string> opened;
    int sends = 0;

  private:
    struct Answer {
        std::optional<TransferFailure> failure;
        int status = 0;
        std::string body;
        bool lengthAnnounced = true;
    };
    std::deque<Answer> answers_;
    int status_ = 0;
    std::string body_;
    bool lengthAnnounced_ = true;
};

}  // namespace varnel::test
