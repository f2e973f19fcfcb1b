// The generic (two-lane) kernels and the choice among the variants.
#include "music/synth_kernels.h"

#include <initializer_list>

#include "music/synth_kernel_body.h"

namespace {
using Generic = KernelBody<double __attribute__((vector_size(16))), uint64_t __attribute__((vector_size(16)))>;
}

// The generic variant works on 16-byte vectors, two doubles per instruction, and is the fallback
// on every processor.
const SynthKernels kGenericKernels = {Generic::render, Generic::lfos, "generic"};

bool synth_kernels_supported(const SynthKernels& kernels) {
#if defined(__x86_64__) && defined(ORVANTA_X86_KERNELS)
  // `__builtin_cpu_init` must run before `__builtin_cpu_supports` here, because `selected` below
  // calls this during static initialisation.
  __builtin_cpu_init();
  if (&kernels == &kAvx512Kernels) return __builtin_cpu_supports("avx512f");
  if (&kernels == &kAvx2Kernels) return __builtin_cpu_supports("avx2");
#endif
  // Variants are recognised by address, so only these three objects can ever be supported, and
  // without the x86 kernels only the generic one.
  return &kernels == &kGenericKernels;
}

namespace {
const SynthKernels* widest_supported() {
  // Tried widest first, so the first supported wins: a processor with AVX2 but no AVX-512F gets
  // `kAvx2Kernels`.
  for (const SynthKernels* k : {&kAvx512Kernels, &kAvx2Kernels})
    if (synth_kernels_supported(*k)) return k;
  return &kGenericKernels;
}
const SynthKernels* selected = widest_supported();
}  // namespace

const SynthKernels& synth_kernels() { return *selected; }

void select_synth_kernels(const SynthKernels& kernels) {
  // An unsupported variant is ignored and the current choice stays.
  if (synth_kernels_supported(kernels)) selected = &kernels;
}
