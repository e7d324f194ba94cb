#include "ecrwizard/ecr_dispatch.h"

extern "C" ECR_API EcrDispatch* ecr_driver_create(const char* args)
{
    (void)args;
    return nullptr;
}
