#include "VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {

__attribute__((target("avx"))) void zeroUpperVectorHalves()
{
    _mm256_zeroupper();
}

} // namespace

void cleanVectorState()
{
    if (__builtin_cpu_supports("avx"))
        zeroUpperVectorHalves();
}
#else
void cleanVectorState() {}
#endif
