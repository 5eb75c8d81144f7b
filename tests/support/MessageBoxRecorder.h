// Records each system message box instead of showing it, answering with the
// default answer; installed for its lifetime.
#pragma once
#include <vector>

#include "platform/MessageBox.h"

struct MessageBoxRecorder {
    std::vector<plat::MessageBoxCall> calls;
    MessageBoxRecorder() {
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& c) {
            calls.push_back(c);
            return plat::DefaultAnswer(c.buttons);
        });
    }
    ~MessageBoxRecorder() { plat::SetMessageBoxHook(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
};
