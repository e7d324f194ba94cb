#pragma once

#include "settings/ExchangeProgress.h"

#include <QString>

#include <cstdio>

using namespace ecr;

// The exchange's progress as a bar on standard error, redrawn when the per
// cent changes; nothing at all when standard error is not a terminal.
class TerminalProgress : public ExchangeProgress {
public:
    TerminalProgress();
    // Ends the bar's line, where the exchange stopped.
    ~TerminalProgress() override;

    void begin(const QString& status, int steps) override;
    void step() override;
    // The exchange is done: the bar is drawn full.
    void finish();

private:
    void draw(int percent);

    bool onTerminal;
    QString status;
    int steps = 0;
    int position = 0;
    int drawn = -1; // the per cent on the screen; -1 before the first draw
};
