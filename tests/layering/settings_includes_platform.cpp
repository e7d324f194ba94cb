// Not part of the build: a file of the settings library (Qt Core only) that
// includes a Widgets layer. tst_layers_core_refused_by_build passes only when
// the compiler refuses it.
#include "platform/ErrorDisplay.h"

using namespace ecr;
