#include "ecrwizard/ecr_dispatch.h"

extern "C" ECR_API void WizardShow(bool readOnly, int32_t unused, EcrVariant* driver)
{
    (void)readOnly;
    (void)unused;
    (void)driver;
}
