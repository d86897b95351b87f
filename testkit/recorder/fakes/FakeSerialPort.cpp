/*
 * Carries port settings, a buffer of pending input and a comm event handler. Tests feed bytes with
 * queue or receive, and the code under test reads them with Input. Opening only checks for ports
 * in use or missing when a port bank is attached. Without a bank, any port opens and opening twice
 * is allowed.
 */
#include "fakes/FakeSerialPort.h"

namespace tavrin::test {

void FakeSerialPort::setCommPort(int16_t portNumber) {
    // With a bank attached, the port number cannot change while the port is open.
    if (bank_ != nullptr && open_) throw pelomar::RuntimeError(pelomar::core::err::kPortAlreadyOpen);
    commPort_ = portNumber;
}

void FakeSerialPort::setPortOpen(bool open) {
    if (bank_ != nullptr) {
        if (open) {
            if (open_) throw pelomar::RuntimeError(pelomar::core::err::kPortAlreadyOpen);
            // acquire may throw, and in that case open_ stays false.
            bank_->acquire(commPort_);
        } else if (open_) {
            // Closing a port that was never open releases nothing.
            bank_->release(commPort_);
        }
    }
    open_ = open;
}

int32_t FakeSerialPort::InBufferCount() const {
    // Once a count of zero or more has been set through setReportedCount, it is reported no matter
    // what is actually buffered.
    return reportedCount_ >= 0 ? reportedCount_ : static_cast<int32_t>(pending_.size());
}

std::vector<uint8_t> FakeSerialPort::Input() {
    ++inputCalls_;
    std::vector<uint8_t> out;
    // Swapping hands over every pending byte and leaves the buffer empty for the next feed.
    out.swap(pending_);
    return out;
}

void FakeSerialPort::receive(const std::vector<uint8_t>& bytes) {
    queue(bytes);
    raise(kEvReceive);
}

void FakeSerialPort::queue(const std::vector<uint8_t>& bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// The event is stored before the handler runs, so the handler reads it through CommEvent.
void FakeSerialPort::raise(int16_t event) {
    event_ = event;
    if (onComm_) onComm_();
}

}  // namespace tavrin::test
