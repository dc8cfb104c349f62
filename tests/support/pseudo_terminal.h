#pragma once

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace varnel::test {

// A pseudo-terminal that passes bytes as they are, to stand for a person's terminal as
// a program's standard output. name() is empty when none could be opened.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        if (openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
            name_ = name;
        }
    }
    ~PseudoTerminal() {
        if (!name_.empty()) {
            close(master_);
            close(slave_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& name() const { return name_; }

    // What the program wrote, up to its `lines`th line end: the terminal hands bytes on
    // a moment after they were written.
    std::string read(std::size_t lines) const {
        std::string got;
        char buffer[4096];
        pollfd ready{master_, POLLIN, 0};
        while (std::count(got.begin(), got.end(), '\n') < static_cast<long>(lines) &&
               poll(&ready, 1, 10000) == 1) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

}  // namespace varnel::test
