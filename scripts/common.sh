# Shared by the scripts: the sanitizer build. With clang it is also the fuzz
# build (coverage instrumentation costs the tests little), so one build serves
# both; without clang it is a plain gcc AddressSanitizer build.
sanitizer_build_dir=build/asan

configure_sanitizer_build() {
  if command -v clang++ >/dev/null; then
    cmake -S . -B "$sanitizer_build_dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DORVANTA_SANITIZE=ON -DORVANTA_FUZZ=ON -DORVANTA_BENCH=OFF >/dev/null
  else
    cmake -S . -B "$sanitizer_build_dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
      -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF >/dev/null
  fi
}
