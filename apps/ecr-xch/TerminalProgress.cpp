/*
 * Turns step counts into a bar rewritten in place on standard error, remembering the last per cent
 * drawn so that an unchanged value prints nothing.
 */
#include "TerminalProgress.h"

#include <unistd.h>

namespace {
constexpr int BarWidth = 30;
}

TerminalProgress::TerminalProgress()
    : onTerminal(isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() {
    if (drawn >= 0)
        std::fputc('\n', stderr);
}

void TerminalProgress::begin(const QString& text, int count) {
    status = text;
    steps = count;
    position = 0;
    draw(steps > 0 ? 0 : 100);
}

void TerminalProgress::step() {
    ++position;
    // The product is 64-bit so that it cannot overflow, and surplus steps stay at 100; step 1 of 3
    // gives 33, and a count of zero shows as done.
    draw(steps > 0 ? int(qint64(qMin(position, steps)) * 100 / steps) : 100);
}

void TerminalProgress::finish() {
    draw(100);
}

void TerminalProgress::draw(int percent) {
    if (!onTerminal || percent == drawn)
        return;
    drawn = percent;
    const int filled = percent * BarWidth / 100;
    const QString bar = QString(filled, u'#') + QString(BarWidth - filled, u'-');
    std::fprintf(stderr, "\r%s [%s] %3d%%", status.toUtf8().constData(), bar.toUtf8().constData(),
                 percent);
    std::fflush(stderr);
}
