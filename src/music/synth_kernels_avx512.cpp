// Eight-lane kernels; this file is compiled with AVX-512 enabled on x86-64.
#include "music/synth_kernels.h"

#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
#include "music/synth_kernel_body.h"

namespace {
using Avx512 = KernelBody<double __attribute__((vector_size(64))), uint64_t __attribute__((vector_size(64)))>;
}

const SynthKernels kAvx512Kernels = {Avx512::amplitudes, Avx512::sines, Avx512::lfos, "avx512"};
#endif
