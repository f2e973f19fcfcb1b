// Four-lane kernels; compiled with AVX2 enabled on x86-64 (elsewhere a
// two-lane stand-in that is never selected).
#include "music/synth_kernels.h"
#include "music/synth_kernel_body.h"

namespace {
#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
constexpr int kBytes = 32;
#else
constexpr int kBytes = 16;
#endif
using Avx2 = KernelBody<double __attribute__((vector_size(kBytes))), uint64_t __attribute__((vector_size(kBytes)))>;
}  // namespace

const SynthKernels kAvx2Kernels = {Avx2::render, Avx2::lfos, "avx2"};
