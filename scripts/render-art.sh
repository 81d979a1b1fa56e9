#!/usr/bin/env bash
# Renders resources/art (SVG) into resources/rendered per resources/art/manifest.txt,
# then writes the contact sheet and window mock-ups into build/screenshots/.
#   render-art.sh            render with the current SVG sources
#   render-art.sh --regen    first rewrite the SVG sources from their generators
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${1:-}" = "--regen" ]; then
  python3 resources/art/systems/make_system_svgs.py
  python3 resources/art/shell/make_shell_svgs.py
fi
# A small tree of its own: the tool needs only Qt Gui and Svg, not the whole hub.
if [ ! -f build/tools/build.ninja ]; then
  cmake -S tools -B build/tools -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/tools
rm -rf resources/rendered
QT_QPA_PLATFORM=offscreen build/tools/kv_render_art \
  --art resources/art --out resources/rendered \
  --fonts /usr/share/wine/fonts \
  --contact-sheet build/screenshots/art-contact-sheet.png \
  --mockups build/screenshots
