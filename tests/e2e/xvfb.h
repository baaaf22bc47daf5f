// A virtual X server for one test: started on a free display number, stopped at the end.
#pragma once

#include <sys/types.h>

#include <string>

class Xvfb {
public:
    // Starts "Xvfb -screen 0 WxHxDEPTH"; display() is empty when it could not start.
    Xvfb(int width, int height, int depth);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }
    // Sends the server a signal: SIGSTOP to make it stop answering, SIGKILL to lose it.
    void signal(int signal_number);

private:
    pid_t pid_ = -1;
    std::string display_;
};
