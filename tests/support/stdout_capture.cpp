/*
 * Redirects the standard output descriptor itself into a temporary file, so direct writes are
 * caught along with stdio ones.
 */
#include "support/stdout_capture.h"

#include <QTemporaryFile>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

StdoutCapture::StdoutCapture() : _file(std::make_unique<QTemporaryFile>())
{
    if (!_file->open())
        throw std::runtime_error("cannot capture standard output");
    // Text buffered earlier must leave before the switch, or it would land in the capture.
    std::fflush(stdout);
    _saved = ::dup(STDOUT_FILENO);
    ::dup2(_file->handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    (void)take();
}

QByteArray StdoutCapture::take()
{
    // A negative descriptor marks output as already restored, so the destructor can follow an
    // explicit take().
    if (_saved < 0)
        return {};
    std::fflush(stdout);
    ::dup2(_saved, STDOUT_FILENO);
    ::close(_saved);
    _saved = -1;
    _file->seek(0);
    return _file->readAll();
}

} // namespace testsupport
