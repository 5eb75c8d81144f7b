#!/usr/bin/env bash
# Plants one layering fault at a time in a tiny tree built around the real
# CMakeLists.txt (with two small built libraries for the symbol rule) and
# expects scripts/check_layers to name it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check="$here/scripts/check_layers"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

clean_tree() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t" && cd "$tmp/t"
  cp "$here/CMakeLists.txt" .
  mkdir -p src/platform src/core src/media src/world src/items src/app tools/writers tests/support tests/sprites \
    tests/hud bench build
  printf '#include <SDL.h>\n#include <unistd.h>\n' > src/platform/Window.cpp
  echo '#include "platform/Window.h"' > src/core/Game.h
  printf '#include "core/Game.h"\n#include "platform/Window.h"\n#include <vector>\n' > src/media/Sprite.cpp
  echo '#include "media/Sprite.h"' > src/items/Item.h
  echo '#include "media/Sprite.h"' > src/world/Zone.cpp
  printf '#include "items/Item.h"\n#include "world/Zone.h"\n' > src/app/GameMain.cpp
  echo '#include "app/GameMain.h"' > src/main.cpp
  echo '#include "media/Sprite.h"' > tools/writers/SpriteWriter.cpp
  echo '#include <unistd.h>' > tests/support/TempDir.cpp
  printf '#include "writers/SpriteWriter.h"\n#include "support/TempDir.h"\n#include "hud/HudFixture.h"\n' \
    > tests/sprites/SpriteTest.cpp
  printf '#include "media/Sprite.h"\n' > tests/hud/HudFixture.h
  echo '#include <vector>' > bench/blit.cpp
  echo 'int Ticks() { return 1; }' > src/core/Clock.cpp
  printf 'struct Clock {\n    int Now();\n};\nint Uptime(int from);\n' > src/core/Clock.h
  printf 'int Ticks();\nint KeyConfig() { return Ticks(); }\n' > src/app/KeyConfig.cpp
}

# Builds the two libraries the symbol rule reads into the tree's build folder.
build_libs() {
  for f in core/Clock app/KeyConfig; do
    c++ -c -o "build/$(basename $f).cpp.o" "src/$f.cpp"
    rm -f "build/libtb_${f%%/*}.a" && ar rcs "build/libtb_${f%%/*}.a" "build/$(basename $f).cpp.o"
  done
}

# name | file to append to | appended text | expected in the report
cases=(
  'upward include|src/media/Sprite.cpp|#include "app/GameMain.h"|src/media/Sprite.cpp:4: #include "app/GameMain.h"'
  'sideways include|src/items/Item.h|#include "world/Zone.h"|src/items/Item.h:2: #include "world/Zone.h"'
  'relative upward include|src/core/Game.h|#include "../media/Sprite.h"|src/core/Game.h:2: #include "../media/Sprite.h"'
  'game includes the writers|src/app/GameMain.cpp|#include "writers/SpriteWriter.h"|tb_app has no declared link to tb_writers'
  'link cycle split over lines|CMakeLists.txt|target_link_libraries(tb_platform\n  PUBLIC tb_app)|tb_platform -> tb_app'
  'SDL outside platform|src/media/Sprite.cpp|#include <SDL.h>|src/media/Sprite.cpp:4: #include <SDL.h>'
  'POSIX in a test|tests/sprites/SpriteTest.cpp|#include <sys/stat.h>|tests/sprites/SpriteTest.cpp:4: #include <sys/stat.h>'
  'test includes a library it does not link|tests/sprites/SpriteTest.cpp|#include "world/Zone.h"|tests/sprites/SpriteTest.cpp:4: #include "world/Zone.h" -- test_sprites has no declared link to tb_world'
  "test reaches up through another test's fixture|tests/hud/HudFixture.h|#include \"app/GameMain.h\"|tests/hud/HudFixture.h:2: #include \"app/GameMain.h\" -- test_sprites has no declared link to tb_app"
  'method of a lower class defined above|src/app/KeyConfig.cpp|struct Clock { int Now(); };\nint Clock::Now() { return 2; }|libtb_app.a: defines Clock::Now(), declared in src/core/Clock.h (tb_core)'
  'function of a lower header defined above|src/app/KeyConfig.cpp|int Uptime(int from) { return from; }|libtb_app.a: defines Uptime(int), declared in src/core/Clock.h (tb_core)'
  'prototype of a higher function written by hand|src/core/Clock.cpp|int KeyConfig();\nint Peek() { return KeyConfig(); }|libtb_core.a(Clock.cpp.o): calls KeyConfig(), defined only in tb_app'
  'curl in a benchmark|bench/blit.cpp|#include <curl/curl.h>|bench/blit.cpp:2: #include <curl/curl.h>'
)

fail=0
clean_tree
build_libs
if ! out="$("$check" "$tmp/t" "$tmp/t/build" 2>&1)"; then
  echo "FAIL clean tree: $out"; fail=1
fi
for c in "${cases[@]}"; do
  IFS='|' read -r name file text want <<< "$c"
  clean_tree
  printf '%b\n' "$text" >> "$file"
  build_libs
  if out="$("$check" "$tmp/t" "$tmp/t/build" 2>&1)"; then
    echo "FAIL $name: the check passed"; fail=1
  elif [[ "$out" != *"$want"* ]]; then
    echo "FAIL $name: expected '$want' in:"; echo "$out"; fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "check_layers catches all ${#cases[@]} planted faults"
exit "$fail"
