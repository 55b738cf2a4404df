#include "window/FreedMemory.h"

#include <cstddef> // names the C library, so that the test below can see which one it is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
