// Makes every file write of more than a byte fail for the life of the object,
// as a full disk would: the process's file size limit drops to one byte and the
// signal that goes with passing it is ignored, so the write call reports the
// failure instead.
#pragma once

class FailingWrites {
public:
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    unsigned long long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};
