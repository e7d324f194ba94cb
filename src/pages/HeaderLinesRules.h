#pragma once

namespace ecr {

// The rules of the header lines page ("Клише/реклама") that follow from the
// register's model and from the settings shown.

// The lines the register keeps: 20, or 6 for model 72.
int headerLineCount(int model);

// Whether a line can be a marker (a picture or a barcode) and the tool bar
// that makes one is shown: every model but 72.
bool hasHeaderLineMarkers(int model);

// Whether the register has the count of additional header lines on the
// receipt tape: every model but those of the second print settings set.
bool hasAddedHeaderLines(int model);

// The value of the title lines list that leaves the count to the register.
inline constexpr int DefaultTitleLines = 99;

// Whether a distance (to the knife, to the comb) can be edited: the register
// has it and the title lines are not left to the register's default.
bool headerLinesDistanceEditable(bool supported, int titleLines);

} // namespace ecr
