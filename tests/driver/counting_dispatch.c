/*
 * Implements a small dispatch object as a static table of four C functions, which creation stores
 * in the object's base part. A caller turns a member name into an identifier with get_id and
 * passes it to invoke, which answers by identifier and kind of access. A status of 0 means success
 * and 1 failure. The counters for references, lookups and texts are plain integers without any
 * locking, so an object must stay on one thread.
 */
#include "counting_dispatch.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#if defined(__SANITIZE_ADDRESS__)
/* From the sanitizer runtime (its header does not come with every compiler). */
size_t __sanitizer_get_current_allocated_bytes(void);
#endif

/* The values double as indexes into names, so both lists keep the same order. ID_ANSWER also ends
   the search in get_id, so a new member goes before it or moves that bound. */
enum { ID_VALUE = 1, ID_MODEL, ID_AUTOSIZE, ID_TEXT, ID_BIG, ID_BROKEN, ID_ANSWER };

static const char* const names[] = {"",     "Value", "Model",  "AutoSize",
                                    "Text", "Big",   "Broken", "Answer"};

/* Folds only A to Z, whatever the locale. The loop ends with the shorter string, so the last
   comparison is what tells "Text" from "Texts". */
static int same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? (char)(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? (char)(*b - 'A' + 'a') : *b;
        if (x != y)
            return 0;
    }
    return *a == *b;
}

static uint32_t add_ref(EcrDispatch* self) {
    /* The cast holds because base is the first field of CountingDispatch. */
    return ++((CountingDispatch*)self)->references;
}

static uint32_t release(EcrDispatch* self) {
    CountingDispatch* object = (CountingDispatch*)self;
    /* The count is copied out first, because the object may not be read after free. */
    uint32_t left = --object->references;
    if (left == 0)
        free(object);
    return left;
}

static int32_t get_id(EcrDispatch* self, const char* name, int32_t* dispid) {
    ++((CountingDispatch*)self)->nameLookups;
    for (int32_t id = ID_VALUE; id <= ID_ANSWER; ++id) {
        if (same_ignoring_case(names[id], name)) {
            *dispid = id;
            return 0;
        }
    }
    return 1;
}

static void set_text(CountingDispatch* object, EcrVariant* result, const char* bytes,
                     int32_t size) {
    ++object->textsHandedOut;
    result->vt = ECR_VT_STR;
    /* The extra byte is for the terminator, which size leaves out. */
    result->u.str.data = (char*)malloc((size_t)size + 1);
    memcpy(result->u.str.data, bytes, (size_t)size);
    result->u.str.data[size] = '\0';
    result->u.str.size = size;
}

static int32_t invoke(EcrDispatch* self, int32_t dispid, uint16_t flags, const EcrVariant* arg,
                      EcrVariant* result) {
    CountingDispatch* object = (CountingDispatch*)self;
    if (dispid == ID_AUTOSIZE && flags == ECR_DISPATCH_PROPERTYPUT && arg) {
        object->lastPut = *arg;
        return 0;
    }
    if (dispid == ID_ANSWER && flags == ECR_DISPATCH_METHOD) {
        result->vt = ECR_VT_I4;
        result->u.i4 = 5;
        return 0;
    }
    if (flags != ECR_DISPATCH_PROPERTYGET || !result)
        return 1;
    switch (dispid) {
    case ID_VALUE:
        result->vt = ECR_VT_I4;
        result->u.i4 = 1;
        return 0;
    case ID_MODEL:
        set_text(object, result, "72", 2);
        return 0;
    case ID_TEXT:
        /* The length is passed along because strlen would stop at the NUL and give 1. */
        set_text(object, result, "a\0b", 3);
        return 0;
    case ID_BIG: {
        char* big = (char*)malloc(COUNTING_BIG_SIZE);
        memset(big, 'x', COUNTING_BIG_SIZE);
        set_text(object, result, big, COUNTING_BIG_SIZE);
        free(big);
        return 0;
    }
    default:
        return 1;
    }
}

static const EcrDispatchVtbl table = {add_ref, release, get_id, invoke};

CountingDispatch* counting_dispatch_create(void) {
    /* calloc zeroes the counters and lastPut. */
    CountingDispatch* object = (CountingDispatch*)calloc(1, sizeof(CountingDispatch));
    object->base.lpVtbl = &table;
    object->references = 1;
    return object;
}

size_t counting_heap_in_use(void) {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    /* glibc may serve large blocks, such as the text of Big, through mmap; uordblks leaves those
       out, so hblkhd is added. */
    return info.uordblks + info.hblkhd;
#endif
}
