#pragma once

#include <QString>

namespace ecr {

// Where an export or import shows how far it is: the progress window of the
// settings window, or the exchange tool's bar on a terminal. The exchange
// begins it once it knows its steps and ends it by destroying it, also when
// an error stops the exchange.
class ExchangeProgress {
public:
    virtual ~ExchangeProgress() = default;
    virtual void begin(const QString& status, int steps) = 0;
    virtual void step() = 0;
};

} // namespace ecr
