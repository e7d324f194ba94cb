// A host without Qt: WizardShow makes an application object for the call and
// removes it afterwards.

#include "EcrEmulator.h"
#include "ecrwizard/ecr_dispatch.h"
#include "window/WizardWindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace ecr;

namespace {

// Forwards to the emulator; the first look-up of Model (made while the window
// is being built, once the application exists) arranges for the window to be
// cancelled as soon as it is usable.
struct ClosingDriver {
    EcrDispatch base;
    EcrDispatch* inner;
    bool scheduled = false;
};

ClosingDriver* self(EcrDispatch* d) {
    return reinterpret_cast<ClosingDriver*>(d);
}

void cancelWhenUsable() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<WizardWindow*>(w);
            if (form && form->isVisible() && form->isEnabled()) {
                timer->stop();
                form->btnCancel->click();
            }
        }
    });
    timer->start();
}

uint32_t addRef(EcrDispatch* d) {
    return self(d)->inner->lpVtbl->AddRef(self(d)->inner);
}
uint32_t release(EcrDispatch* d) {
    return self(d)->inner->lpVtbl->Release(self(d)->inner);
}

int32_t idOfName(EcrDispatch* d, const char* name, int32_t* id) {
    if (!self(d)->scheduled && qstricmp(name, "Model") == 0 && QCoreApplication::instance()) {
        self(d)->scheduled = true;
        cancelWhenUsable();
    }
    return self(d)->inner->lpVtbl->GetIDOfName(self(d)->inner, name, id);
}

int32_t invoke(EcrDispatch* d, int32_t id, uint16_t flags, const EcrVariant* arg,
               EcrVariant* result) {
    return self(d)->inner->lpVtbl->Invoke(self(d)->inner, id, flags, arg, result);
}

const EcrDispatchVtbl ClosingVtbl = {addRef, release, idOfName, invoke};

bool check(bool condition, const char* what) {
    if (!condition)
        std::fprintf(stderr, "FAIL: %s\n", what);
    return condition;
}

} // namespace

int main() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ecremu::Emulator emulator;
    int passed = 0;
    // Twice: the second call must build its application object afresh.
    for (int call = 0; call < 2; ++call) {
        ClosingDriver driver{{&ClosingVtbl}, emulator.dispatch()};
        EcrVariant variant{};
        variant.vt = ECR_VT_DISPATCH;
        variant.u.disp = &driver.base;
        WizardShow(false, 0, &variant);
        passed += check(driver.scheduled, "the window was built on an application object") &&
                  check(!QCoreApplication::instance(), "the application object is removed") &&
                  check(emulator.refCount() == 0, "the driver reference is released");
    }
    std::printf("%d passed, %d failed\n", passed, 2 - passed);
    return passed == 2 ? 0 : 1;
}
