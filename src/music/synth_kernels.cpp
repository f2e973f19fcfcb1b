// The generic (two-lane) kernels and the choice among the variants.
#include "music/synth_kernels.h"

#include "music/synth_kernel_body.h"

namespace {
using Generic = KernelBody<double __attribute__((vector_size(16))), uint64_t __attribute__((vector_size(16)))>;
}

const SynthKernels kGenericKernels = {Generic::amplitudes, Generic::sines, Generic::lfos, "generic"};

const SynthKernels& synth_kernels() {
  static const SynthKernels& chosen = [] () -> const SynthKernels& {
#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return kAvx512Kernels;
    if (__builtin_cpu_supports("avx2")) return kAvx2Kernels;
#endif
    return kGenericKernels;
  }();
  return chosen;
}
