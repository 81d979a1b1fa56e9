#!/usr/bin/env python3
"""Writes the SVG sources of the system pictures from one glyph per system.

Every system gets the same tile in eight states (small/large, off/on, with and
without the cloud badge) and a 16x16 tree icon, so the whole catalogue shares
one grid, one palette and one lighting. Run it after changing a glyph, then
scripts/render-art.sh. Output: tiles/*.svg, icons/*.svg, manifest.txt here.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# code, slug, label, image index, has a cloud counterpart
SYSTEMS = [
    (1, "kvdpessoal", "KVDPessoal", 0, True),
    (2, "kvfiscal", "KVFiscal", 1, True),
    (3, "kvcontabil", "KVContábil", 2, True),
    (4, "kvpatrimonio", "KVPatrimônio", 3, True),
    (5, "kvhonorarios", "KVHonorários", 4, True),
    (6, "kvprotocolo", "KVProtocolo", 5, True),
    (7, "kvlalur", "KVLalur", 6, False),
    (8, "dedodoz", "DeDodoz", 7, False),
    (9, "kvportal", "KVPortal", 8, False),
    (12, "kvagenda", "KVAgenda", 9, False),
    (114, "kvxml", "KVXML", 10, False),
]

# Glyphs on a 40x40 grid. P = outline, S = soft fill, A = warm accent,
# D = detail drawn over the accent. Outline width comes from the tile.
GLYPHS = {
    "kvdpessoal": """
  <path d="M4 35 C4 27.5 9.4 22.5 16 22.5 C22.6 22.5 28 27.5 28 35 Z" fill="{S}" stroke="{P}"/>
  <circle cx="16" cy="12" r="6.5" fill="{S}" stroke="{P}"/>
  <circle cx="30" cy="28" r="8" fill="{A}" stroke="{P}"/>
  <path d="M30 23.5 V32.5 M32.6 25.6 C31.4 24.6 27.4 24.8 27.6 27 C27.8 29 32.4 27.6 32.4 30 C32.4 32 28.8 32 27.5 30.8" fill="none" stroke="{D}" stroke-width="1.6"/>""",
    "kvfiscal": """
  <path d="M8 3 H32 V37 L28 34 L24 37 L20 34 L16 37 L12 34 L8 37 Z" fill="{S}" stroke="{P}"/>
  <path d="M13 10 H27 M13 16 H22" fill="none" stroke="{P}"/>
  <path d="M26 21.5 L14 31.5" fill="none" stroke="{A}"/>
  <circle cx="15.5" cy="22.5" r="2.4" fill="{A}" stroke="none"/>
  <circle cx="24.5" cy="30.5" r="2.4" fill="{A}" stroke="none"/>""",
    "kvcontabil": """
  <rect x="7" y="3" width="26" height="34" rx="4" fill="{S}" stroke="{P}"/>
  <rect x="12" y="8" width="16" height="7.5" rx="1.8" fill="{A}" stroke="none"/>
  <g fill="{P}" stroke="none">
    <circle cx="14" cy="21.5" r="1.9"/><circle cx="20" cy="21.5" r="1.9"/><circle cx="26" cy="21.5" r="1.9"/>
    <circle cx="14" cy="26.5" r="1.9"/><circle cx="20" cy="26.5" r="1.9"/><circle cx="26" cy="26.5" r="1.9"/>
    <circle cx="14" cy="31.5" r="1.9"/><circle cx="20" cy="31.5" r="1.9"/>
  </g>
  <path d="M26 29.5 V33.5" fill="none" stroke="{A}" stroke-width="3.6"/>""",
    "kvpatrimonio": """
  <path d="M5 11.5 L20 19.5 V37 L5 29 Z" fill="{S}" stroke="{P}"/>
  <path d="M35 11.5 V29 L20 37 V19.5 Z" fill="{S}" stroke="{P}"/>
  <path d="M20 3.5 L35 11.5 L20 19.5 L5 11.5 Z" fill="{A}" stroke="{P}"/>
  <path d="M25 26 L30 23.3" fill="none" stroke="{P}"/>""",
    "kvhonorarios": """
  <rect x="3" y="7" width="29" height="19" rx="3" fill="{S}" stroke="{P}"/>
  <circle cx="17.5" cy="16.5" r="4" fill="none" stroke="{P}"/>
  <path d="M8 12 V21" fill="none" stroke="{P}"/>
  <rect x="21" y="30" width="16" height="6" rx="3" fill="{A}" stroke="{P}"/>
  <rect x="21" y="24.5" width="16" height="6" rx="3" fill="{A}" stroke="{P}"/>
  <rect x="21" y="19" width="16" height="6" rx="3" fill="{A}" stroke="{P}"/>""",
    "kvprotocolo": """
  <rect x="11" y="3" width="18" height="21" rx="2" fill="{S}" stroke="{P}"/>
  <rect x="11" y="3" width="18" height="6.5" rx="2" fill="{A}" stroke="{P}"/>
  <path d="M15 14.5 H25 M15 19 H22" fill="none" stroke="{P}"/>
  <path d="M4 24 H13 L15.5 29 H24.5 L27 24 H36 V34 A3 3 0 0 1 33 37 H7 A3 3 0 0 1 4 34 Z" fill="{S}" stroke="{P}"/>""",
    "kvlalur": """
  <rect x="7" y="3" width="27" height="34" rx="3.5" fill="{S}" stroke="{P}"/>
  <path d="M13 3 V37" fill="none" stroke="{P}"/>
  <path d="M18 14.5 L22.5 19 L18 23.5" fill="none" stroke="{A}"/>
  <path d="M24.5 25 H29.5" fill="none" stroke="{A}"/>""",
    "dedodoz": """
  <path d="M11 30 A7.5 7.5 0 0 1 10 15.1 A10.5 10.5 0 0 1 29.6 12.6 A8.8 8.8 0 0 1 30 30 Z" fill="{S}" stroke="{P}"/>
  <path d="M15 19 H22.5 L27 23.5 V37 H15 Z" fill="{A}" stroke="{P}"/>
  <path d="M18.5 28 H23.5 M18.5 32 H23.5" fill="none" stroke="{D}" stroke-width="1.8"/>""",
    "kvportal": """
  <rect x="3" y="5" width="34" height="30" rx="4" fill="{S}" stroke="{P}"/>
  <path d="M3 12.5 H37" fill="none" stroke="{P}"/>
  <circle cx="8.5" cy="8.8" r="1.3" fill="{P}" stroke="none"/>
  <circle cx="13" cy="8.8" r="1.3" fill="{P}" stroke="none"/>
  <circle cx="20" cy="20" r="4" fill="{A}" stroke="none"/>
  <path d="M12.5 31.5 C12.5 27.3 15.8 25 20 25 C24.2 25 27.5 27.3 27.5 31.5 Z" fill="{A}" stroke="none"/>""",
    "kvagenda": """
  <rect x="4" y="7" width="32" height="29" rx="4" fill="{S}" stroke="{P}"/>
  <path d="M4 15 H36 M12 3.5 V10 M28 3.5 V10" fill="none" stroke="{P}"/>
  <g fill="{P}" stroke="none">
    <circle cx="12" cy="21.5" r="1.8"/><circle cx="20" cy="21.5" r="1.8"/><circle cx="28" cy="21.5" r="1.8"/>
    <circle cx="12" cy="29" r="1.8"/><circle cx="20" cy="29" r="1.8"/>
  </g>
  <rect x="24" y="25" width="8" height="8" rx="2" fill="{A}" stroke="none"/>""",
    "kvxml": """
  <path d="M8 3 H24 L32 11 V37 H8 Z" fill="{S}" stroke="{P}"/>
  <path d="M24 3 V11 H32" fill="none" stroke="{P}"/>
  <path d="M16.5 18 L12 23.5 L16.5 29 M23.5 18 L28 23.5 L23.5 29" fill="none" stroke="{A}"/>
  <path d="M21.3 16.5 L18.7 30.5" fill="none" stroke="{P}" stroke-width="2"/>""",
}

# 16x16 tree icons: the tile in miniature, glyph simplified to the pixel grid.
# L = light glyph, A = accent, T = tile blue used for details.
MINI = {
    "kvdpessoal": """<circle cx="6.5" cy="5.5" r="2.2" fill="{L}"/>
  <path d="M2.5 12.5 C2.5 10 4.3 8.5 6.5 8.5 C8.7 8.5 10.5 10 10.5 12.5 Z" fill="{L}"/>
  <circle cx="11" cy="10.5" r="2.6" fill="{A}"/>""",
    "kvfiscal": """<path d="M4 2.5 H12 V13.5 L10.7 12.5 L9.3 13.5 L8 12.5 L6.7 13.5 L5.3 12.5 L4 13.5 Z" fill="{L}"/>
  <path d="M6 5.5 H10 M6 8 H8.5" stroke="{T}" stroke-width="1"/>
  <path d="M6 10.5 H10" stroke="{A}" stroke-width="1.2"/>""",
    "kvcontabil": """<rect x="4" y="2" width="8" height="12" rx="1.5" fill="{L}"/>
  <rect x="5.5" y="3.5" width="5" height="2.5" fill="{A}"/>
  <g fill="{T}"><rect x="5.5" y="7.5" width="2" height="2"/><rect x="8.5" y="7.5" width="2" height="2"/>
  <rect x="5.5" y="10.5" width="2" height="2"/><rect x="8.5" y="10.5" width="2" height="2"/></g>""",
    "kvpatrimonio": """<path d="M8 2.5 L13.5 5.2 L8 8 L2.5 5.2 Z" fill="{A}"/>
  <path d="M2.5 6.2 L7.5 8.8 V14 L2.5 11.4 Z" fill="{L}"/>
  <path d="M13.5 6.2 V11.4 L8.5 14 V8.8 Z" fill="{L}" opacity="0.8"/>""",
    "kvhonorarios": """<rect x="2" y="3.5" width="9" height="6" rx="1" fill="{L}"/>
  <circle cx="6.5" cy="6.5" r="1.4" fill="{T}"/>
  <rect x="8" y="11.5" width="6" height="2.2" rx="1.1" fill="{A}"/>
  <rect x="8" y="9" width="6" height="2.2" rx="1.1" fill="{A}"/>""",
    "kvprotocolo": """<rect x="5" y="2" width="6" height="6" fill="{A}"/>
  <path d="M2.5 8.5 H5.5 L6.5 10.5 H9.5 L10.5 8.5 H13.5 V13.5 H2.5 Z" fill="{L}"/>""",
    "kvlalur": """<rect x="4" y="2" width="8.5" height="12" rx="1.2" fill="{L}"/>
  <path d="M6 2 V14" stroke="{T}" stroke-width="1"/>
  <path d="M7.8 5.5 L10 7.5 L7.8 9.5" fill="none" stroke="{A}" stroke-width="1.3"/>""",
    "dedodoz": """<path d="M4.5 11 A2.8 2.8 0 0 1 4 5.5 A4 4 0 0 1 11.5 4.8 A3.2 3.2 0 0 1 11.8 11 Z" fill="{L}"/>
  <path d="M6 7.5 H9 L10.5 9 V14 H6 Z" fill="{A}"/>""",
    "kvportal": """<rect x="2" y="3" width="12" height="10" rx="1.5" fill="{L}"/>
  <rect x="3" y="5.5" width="10" height="6.5" fill="{T}"/>
  <circle cx="8" cy="7.5" r="1.4" fill="{A}"/>
  <path d="M5.5 12 C5.5 10.3 6.6 9.5 8 9.5 C9.4 9.5 10.5 10.3 10.5 12 Z" fill="{A}"/>""",
    "kvagenda": """<rect x="2.5" y="3.5" width="11" height="10" rx="1.5" fill="{L}"/>
  <rect x="2.5" y="3.5" width="11" height="2.5" fill="{L}"/>
  <path d="M5.5 2 V4.5 M10.5 2 V4.5" stroke="{L}" stroke-width="1.4"/>
  <g fill="{T}"><rect x="4.5" y="7.5" width="1.6" height="1.6"/><rect x="7.2" y="7.5" width="1.6" height="1.6"/><rect x="4.5" y="10.2" width="1.6" height="1.6"/></g>
  <rect x="9.4" y="9.4" width="2.8" height="2.8" fill="{A}"/>""",
    "kvxml": """<path d="M4 2 H9.5 L12 4.5 V14 H4 Z" fill="{L}"/>
  <path d="M7 7 L5.5 9 L7 11 M9 7 L10.5 9 L9 11" fill="none" stroke="{A}" stroke-width="1.2"/>""",
}

# Tile states. The tile sits on white (white is the catalogue's transparent
# colour), so nothing inside may be pure white.
STATES = {
    "off": dict(top="#F8FAFC", bottom="#EDF1F6", border="#D2DBE6", bw=1, P="#587190", S="#DFE6EF",
                A="#A9BBCF", D="#587190", text="#4D607A", shadow=0.05, badge="#7DB9B6", hi=None),
    "hover": dict(top="#FAFCFE", bottom="#EAF2FB", border="#0661B2", bw=1.5, P="#0A4A8F", S="#DCEAF8",
                  A="#F4A42B", D="#0A4A8F", text="#0A4A8F", shadow=0.075, badge="#14A5A0", hi=None),
    "on": dict(top="#1877CF", bottom="#0A4A8F", border="#0A428A", bw=1, P="#F5F8FC", S="#2E86D6",
               A="#F6B445", D="#0A4A8F", text="#F5F8FC", shadow=0.07, badge="#14A5A0", hi="#5BA3E6"),
    "hoveron": dict(top="#2387E0", bottom="#0B52A0", border="#0A428A", bw=1, P="#F5F8FC", S="#3A92DE",
                    A="#F8BC52", D="#0A4A8F", text="#F5F8FC", shadow=0.1, badge="#14A5A0", hi="#6BB0EE"),
}

CLOUD = ('<path d="M-5.2 3.6 A2.9 2.9 0 0 1 -5.4 -2.2 A4.2 4.2 0 0 1 2.6 -3.4 '
         'A3.3 3.3 0 0 1 5.3 3.6 Z" fill="#F5F8FC"/>')


def tile_svg(size, state, glyph, label, cloud):
    s = STATES[state]
    large = size == 100
    # The large picture is the small one grown by three pixels each way (the
    # panel shows it at 0,0 over the small one at 2,2), lifted by a stronger shadow.
    x0, y0, w, r = (4, 3, 92, 19) if large else (5, 4, 86, 18)
    k = w / 86.0
    cx = x0 + w / 2
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
           '<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{s["top"]}"/><stop offset="1" stop-color="{s["bottom"]}"/>'
           '</linearGradient></defs>']
    for i in range(4, 0, -1):  # soft shadow without filters: stacked translucent tiles
        out.append(f'<rect x="{x0 - i * 0.5}" y="{y0 + 1.2 + i * 0.6}" width="{w + i}" height="{w + i * 0.4}" '
                   f'rx="{r + i * 0.5}" fill="#0A1F3C" fill-opacity="{s["shadow"] / 2.2:.3f}"/>')
    out.append(f'<rect x="{x0}" y="{y0}" width="{w}" height="{w}" rx="{r}" fill="url(#face)"/>')
    if s["hi"]:
        out.append(f'<rect x="{x0 + 1}" y="{y0 + 1}" width="{w - 2}" height="{w - 2}" rx="{r - 1}" fill="none" '
                   f'stroke="{s["hi"]}" stroke-opacity="0.55" stroke-width="1"/>')
    bw = s["bw"]
    out.append(f'<rect x="{x0 + bw / 2}" y="{y0 + bw / 2}" width="{w - bw}" height="{w - bw}" rx="{r - bw / 2}" '
               f'fill="none" stroke="{s["border"]}" stroke-width="{bw}"/>')
    # Glyph: 40x40 grid scaled to 41 px on the small tile, upper part of the tile.
    g = 41 / 40 * k
    gx, gy = cx - 20 * g, y0 + 10 * k
    body = glyph.format(P=s["P"], S=s["S"], A=s["A"], D=s["D"])
    out.append(f'<g transform="translate({gx:.3f},{gy:.3f}) scale({g:.4f})" stroke-width="2.75" '
               f'stroke-linecap="round" stroke-linejoin="round">{body}\n</g>')
    fs = 11 * k
    out.append(f'<text x="{cx:.2f}" y="{y0 + 73 * k:.2f}" text-anchor="middle" font-family="Tahoma" '
               f'font-weight="bold" font-size="{fs:.2f}" fill="{s["text"]}">{label}</text>')
    if cloud:
        bx, by, br = x0 + w - 9 * k, y0 + 9 * k, 11 * k
        ring = "#F7F9FC" if state in ("off", "hover") else "#F5F8FC"
        out.append(f'<circle cx="{bx:.2f}" cy="{by:.2f}" r="{br + 2:.2f}" fill="{ring}"/>')
        out.append(f'<circle cx="{bx:.2f}" cy="{by:.2f}" r="{br:.2f}" fill="{s["badge"]}"/>')
        out.append(f'<g transform="translate({bx:.2f},{by + 0.5:.2f}) scale({1.15 * k:.3f})">{CLOUD}</g>')
    out.append('</svg>\n')
    return "\n".join(out)


def icon_svg(mini):
    body = mini.format(L="#F5F8FC", A="#F6B445", T="#0C5AA6")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">\n'
            '<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1877CF"/><stop offset="1" stop-color="#0A4A8F"/></linearGradient></defs>\n'
            '<rect x="0.5" y="0.5" width="15" height="15" rx="3.5" fill="url(#face)" stroke="#0A428A" stroke-width="1"/>\n'
            f'{body}\n</svg>\n')


def main():
    os.makedirs(os.path.join(HERE, "tiles"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    manifest = ["# Generated by make_system_svgs.py: catalogue pictures, 24-bit BMP, white = transparent."]
    names = {"off": "desligada", "on": "ligada", "hover": "desligada_grande", "hoveron": "ligada_grande"}
    for code, slug, label, index, has_cloud in SYSTEMS:
        manifest.append(f"# {code} {label}, image index {index}")
        for cloud in ([False, True] if has_cloud else [False]):
            for state, name in names.items():
                size = 100 if "grande" in name else 96
                stem = f"{slug}_{'nuvem_' if cloud else ''}{name}"
                with open(os.path.join(HERE, "tiles", stem + ".svg"), "w", encoding="utf-8") as f:
                    f.write(tile_svg(size, state, GLYPHS[slug], label, cloud))
                manifest.append(f"tiles/{stem}.svg systems/{stem}.bmp {size} {size} bmp24")
        with open(os.path.join(HERE, "icons", slug + "_icone.svg"), "w", encoding="utf-8") as f:
            f.write(icon_svg(MINI[slug]))
        manifest.append(f"icons/{slug}_icone.svg systems/{slug}_icone.bmp 16 16 bmp24")
    with open(os.path.join(HERE, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
