#pragma once

class QString;
class XchCommandLine;

// Writes text to standard output; raises EcrError with the reason when it
// does not get there (a full disk, a closed pipe).
void PrintOutput(const QString& text);

// Runs the command of the command line; returns the exit code. Errors are
// raised: EcrError (exit 1) or UsageError (exit 2).
int RunCommand(const XchCommandLine& line);
