// Four-lane kernels; this file is compiled with AVX2 enabled on x86-64.
#include "music/synth_kernels.h"

#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
#include "music/synth_kernel_body.h"

namespace {
using Avx2 = KernelBody<double __attribute__((vector_size(32))), uint64_t __attribute__((vector_size(32)))>;
}

const SynthKernels kAvx2Kernels = {Avx2::amplitudes, Avx2::sines, Avx2::lfos, "avx2"};
#endif
