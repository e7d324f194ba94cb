// A platform file that includes a layer above it: the build must refuse it.
#include "window/WizardPages.h"

using namespace ecr;
