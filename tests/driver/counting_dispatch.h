#ifndef COUNTING_DISPATCH_H
#define COUNTING_DISPATCH_H

/* A minimal driver object written in plain C: it counts its references and
 * remembers what was put into it. Members:
 *   Value   get: integer 1
 *   Model   get: the text "72"
 *   AutoSize put: remembered (type and value)
 *   Text    get: "a", NUL, "b" (three bytes)
 *   Big     get: a text of COUNTING_BIG_SIZE bytes
 *   Broken  every call fails
 *   Answer  method: 5 */

#include "ecrwizard/ecr_dispatch.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define COUNTING_BIG_SIZE (4 * 1024 * 1024)

typedef struct CountingDispatch {
    EcrDispatch base;
    uint32_t references;
    EcrVariant lastPut;
    uint32_t textsHandedOut; /* result texts allocated for the caller to free */
    uint32_t nameLookups;    /* GetIDOfName calls */
} CountingDispatch;

/* A new object with one reference; freed by the last Release. */
CountingDispatch* counting_dispatch_create(void);

/* The bytes the process holds allocated with malloc and not yet freed (the
 * sanitizer's count when AddressSanitizer replaces malloc). */
size_t counting_heap_in_use(void);

#ifdef __cplusplus
}
#endif

#endif
