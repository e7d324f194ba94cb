#pragma once

class XchCommandLine;

// Runs the command of the command line; returns the exit code. Errors are
// raised: EcrError (exit 1) or UsageError (exit 2).
int RunCommand(const XchCommandLine& line);
