// Eight-lane kernels; compiled with AVX-512 enabled on x86-64 (elsewhere a
// two-lane stand-in that is never selected).
#include "music/synth_kernels.h"
#include "music/synth_kernel_body.h"

namespace {
#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
constexpr int kBytes = 64;
#else
constexpr int kBytes = 16;
#endif
using Avx512 = KernelBody<double __attribute__((vector_size(kBytes))), uint64_t __attribute__((vector_size(kBytes)))>;
}  // namespace

const SynthKernels kAvx512Kernels = {Avx512::render, Avx512::lfos, "avx512"};
