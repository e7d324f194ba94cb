// The variant and reference rules of the driver interface: a driver object
// written in C used through EcrDriver, and the emulator plugin loaded the way
// a host loads it.

#include "core/EcrDriver.h"
#include "core/EcrError.h"
#include "counting_dispatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <dlfcn.h>

using namespace ecr;

namespace {

// The plugin's entry, resolved once per test.
class Plugin {
public:
    // RTLD_NOW resolves the functions at load, so a missing one shows here as a null handle and
    // not as a crash in a later call.
    Plugin()
        : handle(dlopen(ECREMU_PLUGIN, RTLD_NOW | RTLD_LOCAL)) {
        if (handle)
            create = reinterpret_cast<EcrDriverCreateFn>(dlsym(handle, "ecr_driver_create"));
    }
    // Driver objects must be released before this point: dlclose may unmap the code their function
    // tables point to.
    ~Plugin() {
        if (handle)
            dlclose(handle);
    }
    // A copy would close the same handle twice.
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void* handle;
    EcrDriverCreateFn create = nullptr;
};

} // namespace

class TestDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyMoveAndDestroyCountReferences();
    void textsComeThroughWhole();
    void resultTextsAreFreed();
    void conversions();
    void errorsNameTheMember();
    void eachNameIsLookedUpOnce();
    void pluginExportsItsEntry();
};

// The test keeps the creation reference throughout, so each expected count is one plus the number
// of live EcrDriver objects that refer to the object. That reference also keeps the counter
// readable after the block.
void TestDriver::copyMoveAndDestroyCountReferences() {
    CountingDispatch* object = counting_dispatch_create();
    {
        EcrDriver first(&object->base);
        QCOMPARE(object->references, 2u);
        EcrDriver copy(first);
        QCOMPARE(object->references, 3u);
        // A move hands the reference over: the count stays 3 and the source becomes null.
        EcrDriver moved(std::move(copy));
        QCOMPARE(object->references, 3u);
        QVERIFY(copy.isNull());
        EcrDriver assigned;
        assigned = moved;
        QCOMPARE(object->references, 4u);
        // Assigning an empty driver gives up the reference held before, so 4 falls back to 3.
        assigned = EcrDriver();
        QCOMPARE(object->references, 3u);

        EcrVariant variant{};
        variant.vt = ECR_VT_DISPATCH;
        variant.u.disp = &object->base;
        // fromVariant takes a reference of its own, 3 to 4; the variant filled by hand above added
        // none.
        const EcrDriver fromVariant = EcrDriver::fromVariant(&variant);
        QCOMPARE(object->references, 4u);
    }
    QCOMPARE(object->references, 1u);
    object->base.lpVtbl->Release(&object->base);
}

void TestDriver::textsComeThroughWhole() {
    CountingDispatch* object = counting_dispatch_create();
    const EcrDriver driver(&object->base);
    // The EcrDriver already holds its own reference, so giving up the creation reference here
    // leaves the object alive exactly as long as driver.
    object->base.lpVtbl->Release(&object->base);
    // The length 3 is needed on the expected side too, since fromUtf8 without it would stop at the
    // NUL.
    QCOMPARE(driver.getText("Text"), QString::fromUtf8("a\0b", 3));
    QCOMPARE(driver.getText("text").size(), 3);
}

void TestDriver::resultTextsAreFreed() {
    CountingDispatch* object = counting_dispatch_create();
    const EcrDriver driver(&object->base);
    object->base.lpVtbl->Release(&object->base);
    // This first read comes before the baseline, so what is allocated once, such as the kept
    // identifier, does not count as growth.
    QCOMPARE(driver.get("Big").toString().size(), COUNTING_BIG_SIZE);
    const uint32_t handedOut = object->textsHandedOut;
    const size_t before = counting_heap_in_use();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(driver.getText("Big").size(), COUNTING_BIG_SIZE);
    // Eight more texts show that each read reached the object, so the heap check below measures
    // texts that were really allocated.
    QCOMPARE(object->textsHandedOut, handedOut + 8);
    // Eight leaked results would hold 32 MB.
    QVERIFY(counting_heap_in_use() < before + COUNTING_BIG_SIZE);
}

void TestDriver::conversions() {
    CountingDispatch* object = counting_dispatch_create();
    const EcrDriver driver(&object->base);
    object->base.lpVtbl->Release(&object->base);

    QCOMPARE(driver.getDouble("Value"), 1.0);
    QCOMPARE(driver.getText("Value"), QStringLiteral("1"));
    QVERIFY(driver.getBool("Value"));
    QCOMPARE(driver.getInt("Model"), 72);
    QCOMPARE(driver.getDouble("MODEL"), 72.0);
    driver.put("AutoSize", true);
    QCOMPARE(object->lastPut.vt, uint16_t(ECR_VT_BOOL));
    // Any non-zero number counts as true, so no particular one is expected.
    QVERIFY(object->lastPut.u.b != 0);
    driver.put("AutoSize", 3);
    QCOMPARE(object->lastPut.vt, uint16_t(ECR_VT_I4));
    QCOMPARE(object->lastPut.u.i4, 3);
    QCOMPARE(driver.call("Answer"), 5);
}

void TestDriver::errorsNameTheMember() {
    CountingDispatch* object = counting_dispatch_create();
    const EcrDriver driver(&object->base);
    object->base.lpVtbl->Release(&object->base);

    // Returns an empty string when nothing is raised, so the contains checks below also fail if
    // the exception is missing.
    const auto messageOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const EcrError& error) {
            return error.message();
        }
        return QString();
    };
    QVERIFY(messageOf([&] { driver.get("Nonexistent"); }).contains("Nonexistent"));
    QVERIFY(messageOf([&] { driver.call("Nonexistent"); }).contains("Nonexistent"));
    // Broken has an identifier, so the lookup succeeds and it is the invoke that fails;
    // Nonexistent already fails at the lookup.
    QVERIFY(messageOf([&] { driver.get("Broken"); }).contains("Broken"));
    QVERIFY(messageOf([&] { driver.put("Broken", 1); }).contains("Broken"));
    // Value is found as well, but it answers only a property read and refuses a method call.
    QVERIFY(messageOf([&] { driver.call("Value"); }).contains("Value"));
    QVERIFY(!messageOf([] { EcrDriver::fromVariant(nullptr); }).isEmpty());
    QVERIFY(!messageOf([&] { EcrDriver().get("Value"); }).isEmpty());
}

// The identifiers are kept with the reference and shared by its copies; a
// name is looked up by its text, wherever the text lies; a member the driver
// lacks is asked for each time and raises each time.
void TestDriver::eachNameIsLookedUpOnce() {
    CountingDispatch* object = counting_dispatch_create();
    const EcrDriver driver(&object->base);
    object->base.lpVtbl->Release(&object->base);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(driver.getInt("Value"), 1);
    QCOMPARE(object->nameLookups, 1u);

    const EcrDriver copy(driver);
    QCOMPARE(copy.call("Answer"), 5);
    QCOMPARE(driver.call("Answer"), 5);
    // One lookup for Value and one for Answer: the copy's lookup of Answer also served the
    // original.
    QCOMPARE(object->nameLookups, 2u);

    // The same buffer holding one name, then another.
    char name[] = "Value";
    QCOMPARE(driver.getInt(name), 1);
    // Both names have five letters, so the new one fits the array.
    std::strcpy(name, "Model");
    QCOMPARE(driver.getText(name), QStringLiteral("72"));
    QCOMPARE(object->nameLookups, 3u);

    for (int i = 0; i < 2; ++i)
        QVERIFY_THROWS_EXCEPTION(EcrError, driver.get("Nonexistent"));
    // Both failed reads asked again, so 3 becomes 5.
    QCOMPARE(object->nameLookups, 5u);
}

void TestDriver::pluginExportsItsEntry() {
    const Plugin plugin;
    QVERIFY2(plugin.handle, dlerror());
    QVERIFY(plugin.create);

    EcrDispatch* dispatch = plugin.create("model=72");
    QVERIFY(dispatch);
    {
        // The entry returns an object with one reference and driver adds a second, which is why
        // the next line can release the first.
        const EcrDriver driver(dispatch);
        dispatch->lpVtbl->Release(dispatch); // the driver holds the only reference now
        QCOMPARE(driver.getInt("Model"), 72);
        driver.put("ValuePurpose", 11);
        QCOMPARE(driver.call("GetValue"), 0);
        QCOMPARE(driver.getInt("ResultCode"), 0);
    } // the last release deletes the emulator (the sanitizers see a leak or a double free)

    QVERIFY(!plugin.create("bogus=1"));
    QVERIFY(!plugin.create("model=abc"));

    QTemporaryDir dir;
    const QString state = dir.filePath("state.json");
    QFile file(state);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not json");
    file.close();
    // The file exists but does not parse, and the entry answers null instead of starting with
    // defaults.
    QVERIFY(!plugin.create(("state=" + state).toUtf8().constData()));

    // Null arguments are accepted. Release answers 0 because the creation reference was the only
    // one.
    EcrDispatch* inMemory = plugin.create(nullptr);
    QVERIFY(inMemory);
    QCOMPARE(inMemory->lpVtbl->Release(inMemory), 0u);
}

QTEST_GUILESS_MAIN(TestDriver)
#include "tst_driver.moc"
