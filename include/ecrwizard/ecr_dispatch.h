/* ecr_dispatch.h - the binary interface between a host program, the settings
 * wizard library and a cash register driver.
 *
 * Plain C, so that C, C++ and any language with a C foreign function
 * interface can use it. The driver is a late-bound object in the manner of
 * automation: members are looked up by name and invoked through one entry.
 */
#ifndef ECRWIZARD_ECR_DISPATCH_H
#define ECRWIZARD_ECR_DISPATCH_H

#include <stdbool.h>
#include <stdint.h>

/* ECR_API marks the functions a library exports: the libraries define
 * ECR_BUILDING_API while they are built; a consumer imports them. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(ECR_BUILDING_API)
#define ECR_API __declspec(dllexport)
#else
#define ECR_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define ECR_API __attribute__((visibility("default")))
#else
#define ECR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct EcrDispatch EcrDispatch;

/* Variant types. */
#define ECR_VT_EMPTY 0
#define ECR_VT_I4 3
#define ECR_VT_R8 5
#define ECR_VT_STR 8
#define ECR_VT_DISPATCH 9
#define ECR_VT_BOOL 11

/* A counted UTF-8 string; it may contain NUL bytes. */
typedef struct EcrString {
    char* data;
    int32_t size;
} EcrString;

typedef struct EcrVariant {
    uint16_t vt;
    union {
        int32_t i4;        /* ECR_VT_I4 */
        double r8;         /* ECR_VT_R8 */
        EcrString str;     /* ECR_VT_STR */
        EcrDispatch* disp; /* ECR_VT_DISPATCH */
        int32_t b;         /* ECR_VT_BOOL: 0 false, non-zero true */
    } u;
} EcrVariant;

/* Invoke flags. */
#define ECR_DISPATCH_METHOD 1
#define ECR_DISPATCH_PROPERTYGET 2
#define ECR_DISPATCH_PROPERTYPUT 4

typedef struct EcrDispatchVtbl {
    uint32_t (*AddRef)(EcrDispatch* self);
    uint32_t (*Release)(EcrDispatch* self);
    /* 0 when the member exists; names compare case-insensitively. */
    int32_t (*GetIDOfName)(EcrDispatch* self, const char* name, int32_t* dispid);
    /* arg: the value of a put, else NULL. result: a method's integer result
     * (ECR_VT_I4) or a property's value. A string in a result is allocated
     * with malloc by the callee and freed with free by the caller.
     * Returns 0, or non-zero when the call itself failed. */
    int32_t (*Invoke)(EcrDispatch* self, int32_t dispid, uint16_t flags, const EcrVariant* arg,
                      EcrVariant* result);
} EcrDispatchVtbl;

struct EcrDispatch {
    const EcrDispatchVtbl* lpVtbl;
};

/* Shows the settings wizard modally on the driver held by *driver
 * (driver->vt == ECR_VT_DISPATCH). Returns when the window is closed. */
ECR_API void WizardShow(bool readOnly, int32_t unused, EcrVariant* driver);

/* Exported by every driver plugin: a new driver reference (count 1), or NULL
 * (the plugin says why on standard error).
 * args: UTF-8 "key=value" pairs separated by ';' (may be NULL or empty).
 * Inside a value a backslash before ';' or before a backslash takes that
 * character literally: \; is a ';' and \\ one backslash. Any other backslash
 * stands for itself, so C:\data\x.json needs no escape. Spaces around keys
 * and values are ignored. A host passing a path escapes both: state=/tmp/a\;b
 * names the file "/tmp/a;b", and no second pair.
 * The emulator's keys: model=N (default 57); state=FILE, the register's state
 * kept between runs (one driver at a time holds it; a second is refused);
 * tape=FILE, to which printed lines are appended; latency_ms=N, added to
 * every method call. */
ECR_API EcrDispatch* ecr_driver_create(const char* args);
typedef EcrDispatch* (*EcrDriverCreateFn)(const char* args);

#ifdef __cplusplus
}
#endif

#endif /* ECRWIZARD_ECR_DISPATCH_H */
