#pragma once

#include <QByteArray>
#include <QDateTime>

// When a reply was made, by the server's clock, and when it arrived, by ours: the raw HTTP Date
// header (empty when the server sent none) and this computer's clock as the reply came in.
struct ReplyDate final {
    QByteArray header;
    QDateTime arrival;
};
