#pragma once

#include <QByteArray>

#include <memory>

class QTemporaryFile;

namespace testsupport {

// Sends everything written to standard output into a file until take() or destruction.
class StdoutCapture final {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores standard output and returns what was written meanwhile.
    QByteArray take();

private:
    std::unique_ptr<QTemporaryFile> _file;
    int _saved = -1;
};

} // namespace testsupport
