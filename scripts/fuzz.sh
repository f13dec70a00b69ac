#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz, lays out their seed corpora in
# build-fuzz/corpus/<name>, and runs each for a fixed number of inputs with a fixed seed. CI runs
# it with a small count so that the targets cannot rot; a real campaign gives 1000000.
# The two slow targets (Ogg, about 200 inputs a second; the reader, about 190) run a tenth of it.
# A crash leaves its input as build-fuzz/crash-<hash>; run the target with that file to replay.
# usage: bash scripts/fuzz.sh [RUNS] [TARGET...]   (targets without their fuzz_ prefix; default all)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}; shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(json_parse encrypted_file scene_file wav ogg automation_script project_settings
                                     garden_layout score_store scripture_file)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (bash scripts/setup.sh)"; exit 1; }
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DEG_BUILD_FUZZ=ON -DEG_BUILD_RESOURCES=OFF -DEG_BUILD_TESTS=OFF \
    -DEG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${EG_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}" >"$build/fuzz-build.log" 2>&1 ||
  { tail -n 40 "$build/fuzz-build.log"; echo "fuzz: the build failed"; exit 1; }

corpus=$build/corpus
rm -rf "$corpus" && mkdir -p "$corpus"/{json,encrypted,scene,wav,ogg,script,settings,layout,store,scripture}
cp tests/fixtures/json/* "$corpus/json/"
for f in tests/fixtures/json/*; do (printf '\001'; cat "$f") >"$corpus/encrypted/$(basename "$f")"; done
(printf '\000'; cat tests/fixtures/storage/score_store_v1.bin) >"$corpus/encrypted/sealed_store"
cp tests/fixtures/scene/*.scene fuzz/seeds/scene/*.scene "$corpus/scene/"
for s in UI/Player_Interfaces/HUD/Backpack_HUD UI/Player_Interfaces/Pause_UI/Pause_Menu \
         UI/Player_Interfaces/Joystick/Joystick Game_System/Agents/Players/Player_Agents/Fire_Agent; do
  cp "res/Scenes/App/Components/Composable_Scenes/$s.scene" "$corpus/scene/"
done
for f in fuzz/seeds/audio/*.wav; do (printf 'Z'; cat "$f") >"$corpus/wav/$(basename "$f")"; done
for f in fuzz/seeds/audio/*.ogg tests/fixtures/audio/*.ogg tests/fixtures/audio/damaged/*.ogg; do (printf 'Z'; cat "$f") >"$corpus/ogg/$(basename "$f")"; done
cp fuzz/seeds/script/*.json "$corpus/script/"
cp res/project.json "$corpus/settings/"
cp fuzz/seeds/layout/*.json "$corpus/layout/"
cp fuzz/seeds/store/*.json "$corpus/store/"
cp fuzz/seeds/scripture/*.json "$corpus/scripture/"

export UBSAN_OPTIONS=suppressions=$PWD/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
status=0
for t in "${targets[@]}"; do
  n=$runs max=4096 dir= extra=()
  case $t in
    json_parse) dir=json max=8192 ;;
    encrypted_file) dir=encrypted max=8192 ;;
    scene_file) dir=scene max=8192 extra=(-dict="$PWD/fuzz/scene.dict") ;;
    wav) dir=wav ;;
    ogg) dir=ogg max=16384 n=$((runs / 10)) ;;
    automation_script) dir=script ;;
    project_settings) dir=settings ;;
    garden_layout) dir=layout ;;
    score_store) dir=store ;;
    scripture_file) dir=scripture max=8192 n=$((runs / 10)) ;;
    *) echo "fuzz: no target $t"; exit 1 ;;
  esac
  start=$(date +%s)
  if (cd "$build" && "./fuzz/fuzz_$t" -runs="$n" -seed=1 -max_len="$max" "${extra[@]}" \
        "corpus/$dir") >"$build/fuzz-$t.log" 2>&1; then
    echo "fuzz_$t: $n runs, no crash ($(( $(date +%s) - start )) s)"
  else
    echo "fuzz_$t: FAILED after $(( $(date +%s) - start )) s"; tail -n 30 "$build/fuzz-$t.log"; status=1
  fi
done
exit $status
