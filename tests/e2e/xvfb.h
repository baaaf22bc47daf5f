// A virtual X server for one test: started on a free display number, stopped at the end.
#pragma once

#include <string>

#include "server_process.h"

class Xvfb {
public:
    // Starts "Xvfb -screen 0 WxHxDEPTH"; display() is empty when it could not start.
    Xvfb(int width, int height, int depth);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }
    // Sends the server a signal: SIGSTOP to make it stop answering, SIGKILL to lose it.
    void signal(int signal_number) { process_.signal(signal_number); }

private:
    ServerProcess process_;
    std::string display_;
};
