/* A host written in C against the installed header and libraries. */
#include <ecrwizard/ecr_dispatch.h>

#include <stdio.h>

int main(void) {
    EcrDispatch* driver = ecr_driver_create("model=72");
    if (!driver) {
        fprintf(stderr, "no driver\n");
        return 1;
    }
    int32_t id = -1;
    if (driver->lpVtbl->GetIDOfName(driver, "model", &id) != 0)
        return 2;
    EcrVariant model = {0};
    if (driver->lpVtbl->Invoke(driver, id, ECR_DISPATCH_PROPERTYGET, NULL, &model) != 0 ||
        model.vt != ECR_VT_I4 || model.u.i4 != 72)
        return 3;
    /* WizardShow needs a display and a user; linking it is what is checked. */
    void (*show)(bool, int32_t, EcrVariant*) = WizardShow;
    (void)show;
    return driver->lpVtbl->Release(driver) == 0 ? 0 : 4;
}
