// libecrwizard.so as a host sees it: one exported entry.

#include <QTest>

#include <dlfcn.h>

// Loads the built library at run time and looks its symbols up by name, as a host would.
// WizardShow must resolve, while one plain and two mangled C++ names must not.
class TestLibraryExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportsOnlyTheEntry() {
        // RTLD_NOW binds every symbol during the load, so a missing dependency fails here with a
        // dlerror text and not at a later call.
        void* library = dlopen(ECRWIZARD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        QVERIFY(dlsym(library, "WizardShow"));
        for (const char* hidden : {"ecr_driver_create", "_ZN14TfrmWizard23frC1EP7QWidget",
                                   "_Z17GetValueByPurposeiRK9EcrDriverRK5QListIP7QWidgetEi"})
            QVERIFY2(!dlsym(library, hidden), hidden);
        dlclose(library);
    }
};

QTEST_MAIN(TestLibraryExport)
#include "tst_library_export.moc"
