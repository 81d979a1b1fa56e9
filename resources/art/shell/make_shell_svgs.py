#!/usr/bin/env python3
"""Writes the SVG sources of the hub's own artwork (main window, tree icons,
dialogs, balloon pictures, login window, application icon) and their manifest.

Shared pieces (the brand mark, the window buttons, the palette) live here once,
so every window speaks the same visual language. Run it after a change, then
scripts/render-art.sh.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette (see ../README.md)
NAVY_900 = "#0A1F3C"
NAVY_800 = "#0B2D5C"
BLUE_700 = "#0A4A8F"
BLUE_600 = "#0661B2"   # brand blue; also the login fields' colour
BLUE_500 = "#1877CF"
BLUE_300 = "#7FA9D9"
BLUE_100 = "#DDEBF8"
TEAL_500 = "#14A5A0"
TEAL_700 = "#0F7F7B"
TEAL_100 = "#D4F1EF"
AMBER_500 = "#F4A42B"
AMBER_400 = "#F6B445"
SLATE_900 = "#16263A"
SLATE_600 = "#4D607A"
SLATE_500 = "#6B7A8F"
SLATE_300 = "#CDD8E5"
PAGE = "#E8EDF3"
OFFWHITE = "#F5F8FC"
RED_500 = "#D64545"
ICON_LINE = "#1F4E85"

MANIFEST = []


def write(rel, w, h, body, out, fmt="png", defs=""):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        if defs:
            f.write(f"<defs>{defs}</defs>\n")
        f.write(body.strip() + "\n</svg>\n")
    MANIFEST.append(f"{rel} {out} {w} {h} {fmt}")


def grad(id_, c1, c2, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')


def text(x, y, s, size, fill, bold=False, anchor="start", spacing=None, opacity=None):
    extra = f' font-weight="bold"' if bold else ""
    if spacing:
        extra += f' letter-spacing="{spacing}"'
    if opacity is not None:
        extra += f' fill-opacity="{opacity}"'
    return (f'<text x="{x}" y="{y}" font-family="Tahoma" font-size="{size}" fill="{fill}"'
            f' text-anchor="{anchor}"{extra}>{s}</text>')


def shadow(x, y, w, h, r, strength=0.05, layers=4):
    """Soft shadow without filters: stacked translucent rounded rectangles."""
    out = []
    for i in range(layers, 0, -1):
        out.append(f'<rect x="{x - i}" y="{y - i + 2}" width="{w + 2 * i}" height="{h + 2 * i}" rx="{r + i}" '
                   f'fill="{NAVY_900}" fill-opacity="{strength / layers * 1.6:.4f}"/>')
    return "\n".join(out)


# --- brand mark: a hub joining three systems, one lit in the warm accent -----

def mark(x, y, s, gid="markface", ring=False):
    c = s / 2
    r_node, r_hub, spoke = 0.085 * s, 0.12 * s, 0.065 * s
    nodes = [(c, 0.25 * s), (0.285 * s, 0.66 * s), (0.715 * s, 0.66 * s)]
    hub = (c, 0.525 * s)
    parts = [f'<g transform="translate({x},{y})">',
             f'<rect width="{s}" height="{s}" rx="{0.24 * s:.2f}" fill="url(#{gid})"/>']
    if ring:
        parts.append(f'<rect x="0.5" y="0.5" width="{s - 1}" height="{s - 1}" rx="{0.24 * s - 0.5:.2f}" '
                     f'fill="none" stroke="#FFFFFF" stroke-opacity="0.22"/>')
    for nx, ny in nodes:
        parts.append(f'<path d="M{hub[0]:.2f} {hub[1]:.2f} L{nx:.2f} {ny:.2f}" stroke="{OFFWHITE}" '
                     f'stroke-width="{spoke:.2f}" stroke-linecap="round"/>')
    parts.append(f'<circle cx="{hub[0]:.2f}" cy="{hub[1]:.2f}" r="{r_hub:.2f}" fill="{OFFWHITE}"/>')
    for i, (nx, ny) in enumerate(nodes):
        fill = AMBER_500 if i == 0 else OFFWHITE
        parts.append(f'<circle cx="{nx:.2f}" cy="{ny:.2f}" r="{r_node:.2f}" fill="{fill}"/>')
    parts.append("</g>")
    return "\n".join(parts)


MARK_GRAD = grad("markface", BLUE_500, NAVY_800, 1, 1)


def mark_small(s):
    """The mark redrawn for 16 and 24 px: fewer, pixel-aligned strokes."""
    k = s / 16
    return f'''<rect x="0" y="0" width="{s}" height="{s}" rx="{3.5 * k}" fill="url(#markface)"/>
<path d="M{8 * k} {8.5 * k} L{8 * k} {4 * k} M{8 * k} {8.5 * k} L{4.5 * k} {11 * k} M{8 * k} {8.5 * k} L{11.5 * k} {11 * k}" stroke="{OFFWHITE}" stroke-width="{1.3 * k}" stroke-linecap="round"/>
<circle cx="{8 * k}" cy="{8.5 * k}" r="{2 * k}" fill="{OFFWHITE}"/>
<circle cx="{8 * k}" cy="{3.8 * k}" r="{1.8 * k}" fill="{AMBER_500}"/>
<circle cx="{4.3 * k}" cy="{11.2 * k}" r="{1.6 * k}" fill="{OFFWHITE}"/>
<circle cx="{11.7 * k}" cy="{11.2 * k}" r="{1.6 * k}" fill="{OFFWHITE}"/>'''


# --- window buttons ----------------------------------------------------------

def glyph_close(cx, cy, r, color, width):
    return (f'<path d="M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} L{cx - r} {cy + r}" '
            f'stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>')


def glyph_min(cx, cy, r, color, width):
    return f'<path d="M{cx - r} {cy + r * 0.8} H{cx + r}" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>'


def glyph_info(cx, cy, r, color, width):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 1.25}" fill="none" stroke="{color}" stroke-width="{width}"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.5}" r="{width * 0.6}" fill="{color}"/>'
            f'<path d="M{cx} {cy - r * 0.05} V{cy + r * 0.62}" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>')


GLYPHS = {"fechar": glyph_close, "minimizar": glyph_min, "informacao": glyph_info}


def window_buttons(folder, out_folder, w, h, r_glyph, width):
    for name, g in GLYPHS.items():
        cx, cy = w / 2, h / 2
        write(f"{folder}/{name}_off.svg", w, h, g(cx, cy, r_glyph, "#FFFFFF", width).replace(
            'stroke="#FFFFFF"', 'stroke="#FFFFFF" stroke-opacity="0.78"').replace(
            'fill="#FFFFFF"', 'fill="#FFFFFF" fill-opacity="0.78"'), f"{out_folder}/{name}_off.png")
        bg = RED_500 if name == "fechar" else "#FFFFFF"
        op = "1" if name == "fechar" else "0.18"
        write(f"{folder}/{name}_on.svg", w, h,
              f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{min(w, h) * 0.24:.1f}" fill="{bg}" fill-opacity="{op}"/>\n'
              + g(cx, cy, r_glyph, "#FFFFFF", width), f"{out_folder}/{name}_on.png")


def headset(cx, cy, k, band, cups, mic):
    return f'''<g transform="translate({cx},{cy}) scale({k})">
<path d="M-8 3 V0 A8 8 0 0 1 8 0 V3" fill="none" stroke="{band}" stroke-width="2.2" stroke-linecap="round"/>
<rect x="-10.5" y="-0.5" width="5" height="9" rx="2.2" fill="{cups}"/>
<rect x="5.5" y="-0.5" width="5" height="9" rx="2.2" fill="{cups}"/>
<path d="M8 8 C8 11.5 6 12.5 2.5 12.5" fill="none" stroke="{mic}" stroke-width="1.8" stroke-linecap="round"/>
<circle cx="1.8" cy="12.5" r="1.9" fill="{mic}"/>
</g>'''


# --- main window -------------------------------------------------------------

def card(x, y, w, h):
    return f'''{shadow(x, y, w, h, 10, 0.06)}
<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#FFFFFF"/>
<rect x="{x}" y="{y}" width="{w}" height="14" rx="10" fill="{BLUE_600}"/>
<rect x="{x}" y="{y + 4}" width="{w}" height="14" fill="#FFFFFF"/>
<rect x="{x + 0.5}" y="{y + 0.5}" width="{w - 1}" height="{h - 1}" rx="9.5" fill="none" stroke="#D3DCE7"/>'''


def building_icon(x, y, color):
    return f'''<g transform="translate({x},{y})" fill="none" stroke="{color}" stroke-width="1.4" stroke-linejoin="round">
<path d="M2.5 15.5 V2.5 H10.5 V15.5 M10.5 6.5 H14.5 V15.5 M0.5 15.5 H15.5"/>
<path d="M5 5.5 H8 M5 8.5 H8 M5 11.5 H8" stroke-linecap="round"/></g>'''


def user_icon(x, y, color):
    return f'''<g transform="translate({x},{y})" fill="none" stroke="{color}" stroke-width="1.4">
<circle cx="8" cy="5" r="3.3"/><path d="M1.5 15.5 C1.5 11.5 4.4 9.6 8 9.6 C11.6 9.6 14.5 11.5 14.5 15.5" stroke-linecap="round"/></g>'''


def header_decor(w, h, cx, cy):
    rings = []
    for i, r in enumerate((70, 130, 190, 250, 310)):
        rings.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#FFFFFF" '
                     f'stroke-opacity="{0.055 - i * 0.008:.3f}" stroke-width="{22 - i * 3}"/>')
    return "\n".join(rings)


def main_window():
    defs = grad("hdr", NAVY_900, "#0B3E78", 1, 0.35) + MARK_GRAD
    body = f'''
<rect width="875" height="638" fill="url(#hdr)"/>
{header_decor(875, 128, 760, 150)}
<rect y="128" width="875" height="510" fill="{PAGE}"/>
<rect y="126" width="875" height="2" fill="{BLUE_600}"/>
<rect x="85" y="126" width="48" height="2" fill="{AMBER_500}"/>
{mark(85, 38, 48, ring=True)}
{text(145, 64, "KVTrivenor", 25, "#FFFFFF", bold=True)}
{text(146, 84, "Kavelin Zizavidadav", 12, BLUE_300)}
<path d="M405.5 38 V114" stroke="#FFFFFF" stroke-opacity="0.14"/>
{text(447, 45, "CLIENTE", 10, BLUE_300, bold=True, spacing=1)}
{text(447, 87, "USUÁRIO", 10, BLUE_300, bold=True, spacing=1)}
{building_icon(423, 51, BLUE_300)}
{user_icon(423, 93, BLUE_300)}
<path d="M447 72.5 H796 M447 114.5 H796" stroke="#FFFFFF" stroke-opacity="0.10"/>
{card(85, 140, 335, 372)}
{card(446, 140, 351, 372)}
{text(85, 600, "Kavelin Zizavidadav  ·  Soluções para escritórios contábeis", 11, SLATE_500)}
<rect x="0.5" y="0.5" width="874" height="637" fill="none" stroke="{NAVY_900}"/>
'''
    write("main/fundo_principal.svg", 875, 638, body, "main/fundo_principal.png", defs=defs)
    window_buttons("main", "main", 24, 22, 4, 1.6)

    # Online service button, 262 x 63.
    for state in ("off", "on"):
        on = state == "on"
        face = 'url(#face)' if on else "#FFFFFF"
        d = grad("face", BLUE_500, BLUE_700) if on else ""
        body = f'''
<rect x="2" y="4" width="258" height="57" rx="13" fill="{NAVY_900}" fill-opacity="{0.10 if on else 0.06}"/>
<rect x="1" y="1" width="260" height="58" rx="12" fill="{face}"/>
<rect x="1.5" y="1.5" width="259" height="57" rx="11.5" fill="none" stroke="{BLUE_700 if on else SLATE_300}"/>
<circle cx="32" cy="30" r="19" fill="{AMBER_500 if on else BLUE_600}"/>
{headset(32, 27.5, 0.95, NAVY_800 if on else OFFWHITE, NAVY_800 if on else OFFWHITE, NAVY_800 if on else AMBER_400)}
{text(62, 28, "Atendimento Online", 15, "#FFFFFF" if on else NAVY_800, bold=True)}
{text(62, 45, "Fale com o Suporte Tecnológico", 11, "#CFE3F8" if on else SLATE_500)}
<path d="M237 24 L243 30 L237 36" fill="none" stroke="{'#FFFFFF' if on else BLUE_600}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>
'''
        write(f"main/atendimento_{state}.svg", 262, 63, body, f"main/atendimento_{state}.png", defs=d)


# --- tree icons (16 x 16) ------------------------------------------------------

L, F, A, T = ICON_LINE, BLUE_100, AMBER_500, TEAL_500


def cylinder(x=0):
    return (f'<path d="M{2.5 + x} 4 V11.5 C{2.5 + x} 13.6 {11.5 + x} 13.6 {11.5 + x} 11.5 V4" fill="{F}" stroke="{L}"/>'
            f'<ellipse cx="{7 + x}" cy="4" rx="4.5" ry="1.9" fill="{F}" stroke="{L}"/>'
            f'<path d="M{2.5 + x} 7.8 C{2.5 + x} 9.8 {11.5 + x} 9.8 {11.5 + x} 7.8" fill="none" stroke="{L}"/>')


TREE = {
    "00_sistemas": mark_small(16),
    "01_configuracoes": f'''<g fill="{L}">{"".join(f'<rect x="6.9" y="0.6" width="2.2" height="3.2" rx="0.5" transform="rotate({a} 8 8)"/>' for a in range(0, 360, 45))}</g>
<circle cx="8" cy="8" r="5" fill="{L}"/><circle cx="8" cy="8" r="3.2" fill="{F}"/><circle cx="8" cy="8" r="1.3" fill="{A}"/>''',
    "02_utilitarios": f'''<path d="M5.5 5.5 V3.5 H10.5 V5.5" fill="none" stroke="{L}"/>
<rect x="1.5" y="5.5" width="13" height="8.5" rx="1.5" fill="{F}" stroke="{L}"/>
<path d="M1.5 9 H14.5" stroke="{L}"/><rect x="6.5" y="7.5" width="3" height="3" rx="0.5" fill="{A}"/>''',
    "03_clientes": f'''<circle cx="11" cy="5" r="2.2" fill="#9DBEE3"/>
<path d="M7.8 13 C7.8 9.6 9.2 8.4 11 8.4 C12.8 8.4 14.5 9.6 14.5 13 Z" fill="#9DBEE3"/>
<circle cx="6" cy="5.5" r="2.5" fill="{F}" stroke="{L}"/>
<path d="M1.5 14.5 C1.5 11 3.4 9.5 6 9.5 C8.6 9.5 10.5 11 10.5 14.5 Z" fill="{F}" stroke="{L}"/>''',
    "04_usuarios": f'''<circle cx="6.5" cy="4.8" r="2.7" fill="{F}" stroke="{L}"/>
<path d="M1.5 14.5 C1.5 10.9 3.7 9.3 6.5 9.3 C8 9.3 9.3 9.7 10.2 10.6" fill="{F}" stroke="{L}"/>
<path d="M1.5 14.5 H9" stroke="{L}"/>
<circle cx="12" cy="12" r="3.6" fill="{A}"/><path d="M12 10 V14 M10 12 H14" stroke="#FFFFFF" stroke-width="1.4"/>''',
    "05_configurar_dados": f'''<rect x="1.5" y="2.5" width="13" height="10" rx="1.5" fill="{F}" stroke="{L}"/>
<circle cx="5" cy="6.5" r="1.6" fill="{L}"/><path d="M2.8 10.5 C3 9 4 8.6 5 8.6 C6 8.6 7 9 7.2 10.5" fill="{L}"/>
<path d="M8.5 5.5 H12.5 M8.5 8 H11.5" stroke="{L}"/>
<path d="M9.5 15 L14.8 9.7" stroke="{A}" stroke-width="2.2" stroke-linecap="round"/>''',
    "06_copias_seguranca": cylinder() + f'''<circle cx="12.3" cy="12.3" r="3.5" fill="{A}"/>
<path d="M12.3 10.3 V14.2 M10.7 12.7 L12.3 14.3 L13.9 12.7" fill="none" stroke="#FFFFFF" stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round"/>''',
    "07_assistencia_teamviewer": f'''<rect x="1.5" y="2.5" width="13" height="9" rx="1.2" fill="{F}" stroke="{L}"/>
<path d="M5.5 14.5 H10.5 M8 11.5 V14.5" stroke="{L}"/>
<path d="M4.5 7 H11.5 M6 5.4 L4.4 7 L6 8.6 M10 5.4 L11.6 7 L10 8.6" fill="none" stroke="{BLUE_600}" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"/>''',
    "08_email": f'''<rect x="1.5" y="3.5" width="13" height="9.5" rx="1.2" fill="{F}" stroke="{L}"/>
<path d="M2 4.2 L8 8.8 L14 4.2" fill="none" stroke="{L}" stroke-linejoin="round"/>
<circle cx="12.8" cy="12.6" r="2.6" fill="{A}"/>''',
    "09_chat": f'''<path d="M2.5 2.5 H13.5 A1 1 0 0 1 14.5 3.5 V10 A1 1 0 0 1 13.5 11 H7 L4 14 V11 H2.5 A1 1 0 0 1 1.5 10 V3.5 A1 1 0 0 1 2.5 2.5 Z" fill="{F}" stroke="{L}" stroke-linejoin="round"/>
<circle cx="5" cy="6.8" r="1" fill="{L}"/><circle cx="8" cy="6.8" r="1" fill="{L}"/><circle cx="11" cy="6.8" r="1" fill="{A}"/>''',
    "10_manutencao_banco": cylinder() + f'''<circle cx="12.3" cy="12.3" r="3.5" fill="{A}"/>
<path d="M10.6 14 L13.2 11.4" stroke="#FFFFFF" stroke-width="1.4" stroke-linecap="round"/>
<circle cx="13.5" cy="11.1" r="1.3" fill="none" stroke="#FFFFFF" stroke-width="1.1"/>''',
    "11_restauracao": cylinder() + f'''<circle cx="12.3" cy="12.3" r="3.5" fill="{T}"/>
<path d="M14 12.3 A1.7 1.7 0 1 1 12.3 10.6" fill="none" stroke="#FFFFFF" stroke-width="1.2" stroke-linecap="round"/>
<path d="M11.6 9.7 L12.6 10.6 L11.6 11.5" fill="none" stroke="#FFFFFF" stroke-width="1" stroke-linejoin="round"/>''',
    "12_atualizacao": f'''<path d="M13 6.5 A5.2 5.2 0 0 0 3.4 5.2" fill="none" stroke="{BLUE_600}" stroke-width="1.8" stroke-linecap="round"/>
<path d="M13.8 3 V6.9 H9.9" fill="none" stroke="{BLUE_600}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M3 9.5 A5.2 5.2 0 0 0 12.6 10.8" fill="none" stroke="{A}" stroke-width="1.8" stroke-linecap="round"/>
<path d="M2.2 13 V9.1 H6.1" fill="none" stroke="{A}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>''',
    "13_boleto": f'''<path d="M2.5 1.5 H13.5 V14.5 H2.5 Z" fill="{F}" stroke="{L}"/>
<path d="M4.5 4.5 H11.5" stroke="{L}"/><path d="M4.5 6.5 H9" stroke="{A}" stroke-width="1.2"/>
<g fill="{L}"><rect x="4" y="9" width="1" height="3.5"/><rect x="5.8" y="9" width="1.6" height="3.5"/><rect x="8.2" y="9" width="0.8" height="3.5"/><rect x="9.8" y="9" width="1.6" height="3.5"/><rect x="11.8" y="9" width="0.6" height="3.5"/></g>''',
    "14_nuvem": f'''<path d="M4.5 12.5 A3 3 0 0 1 4 6.6 A4.2 4.2 0 0 1 12 5.6 A3.4 3.4 0 0 1 12.2 12.5 Z" fill="{TEAL_100}" stroke="{TEAL_700}" stroke-linejoin="round"/>
<path d="M8 11 V7.5 M6.5 9 L8 7.5 L9.5 9" fill="none" stroke="{TEAL_700}" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"/>''',
    "41_assistencia_dorareze": headset(8, 7, 0.62, L, BLUE_600, A),
}


def tree_icons():
    for name, body in TREE.items():
        d = MARK_GRAD if name == "00_sistemas" else ""
        write(f"tree/arvore_{name}.svg", 16, 16, body, f"tree/arvore_{name}.png", defs=d)


# --- splash, information and progress windows --------------------------------

def splash():
    defs = grad("bg", NAVY_900, "#0B3E78", 1, 0.6) + MARK_GRAD
    body = f'''
<rect width="600" height="249" fill="url(#bg)"/>
{header_decor(600, 249, 560, 230)}
{mark(56, 78, 80, ring=True)}
{text(160, 126, "KVTrivenor", 40, "#FFFFFF", bold=True)}
{text(162, 152, "Central de sistemas Kavelin", 14, BLUE_300)}
<rect x="162" y="168" width="56" height="3" rx="1.5" fill="{AMBER_500}"/>
{text(56, 226, "Carregando...", 11, "#FFFFFF", opacity=0.7)}
{text(572, 226, "Kavelin Zizavidadav", 11, BLUE_300, anchor="end")}
<rect x="0.5" y="0.5" width="599" height="248" fill="none" stroke="{NAVY_900}"/>
'''
    write("dialogs/splash.svg", 600, 249, body, "dialogs/splash.png", defs=defs)


def info_window():
    defs = grad("bg", NAVY_900, "#0B3E78", 1, 0.5) + MARK_GRAD
    row = lambda y, icon, s1, s2: f'''{icon}
{text(84, y, s1, 12, SLATE_900, bold=True)}
{text(84, y + 17, s2, 12, SLATE_600)}'''
    clock = f'''<g transform="translate(48,186)" fill="none" stroke="{BLUE_600}" stroke-width="1.8" stroke-linecap="round">
<circle cx="12" cy="12" r="10"/><path d="M12 6.5 V12 L15.5 14.5"/></g>'''
    mail = f'''<g transform="translate(48,236)" fill="none" stroke="{BLUE_600}" stroke-width="1.8" stroke-linejoin="round">
<rect x="2" y="4" width="20" height="15" rx="2.5"/><path d="M3 5.5 L12 12.5 L21 5.5"/></g>'''
    body = f'''
<rect width="601" height="379" fill="#FFFFFF"/>
<rect width="601" height="160" fill="url(#bg)"/>
{header_decor(601, 160, 560, 170)}
<rect y="160" width="601" height="219" fill="#FFFFFF"/>
<rect y="158" width="601" height="2" fill="{BLUE_600}"/>
<rect x="40" y="158" width="48" height="2" fill="{AMBER_500}"/>
{mark(40, 28, 44, ring=True)}
{text(96, 52, "KVTrivenor", 22, "#FFFFFF", bold=True)}
{text(97, 70, "Central de sistemas Kavelin", 12, BLUE_300)}
<rect x="40" y="100" width="400" height="40" rx="8" fill="#FFFFFF" fill-opacity="0.07"/>
{text(56, 126, "Versão", 12, BLUE_300)}
{text(196, 126, "Edição", 12, BLUE_300)}
<path d="M183.5 108 V132" stroke="#FFFFFF" stroke-opacity="0.16"/>
<rect x="448.5" y="104.5" width="120" height="32" rx="16" fill="#FFFFFF" fill-opacity="0.08" stroke="#FFFFFF" stroke-opacity="0.35"/>
<g transform="translate(459,113)" fill="none" stroke="{BLUE_300}" stroke-width="1.2">
<circle cx="7" cy="7" r="6.2"/><ellipse cx="7" cy="7" rx="2.8" ry="6.2"/><path d="M0.8 7 H13.2"/></g>
{text(478, 125, "kavelin.com.br", 12, "#FFFFFF", bold=True)}
{text(48, 178, "SUPORTE TECNOLÓGICO", 10, BLUE_600, bold=True, spacing=1)}
{row(199, clock, "Horário de atendimento", "Segunda a sexta-feira, das 8h às 18h")}
{row(249, mail, "Contato", "suporte@kavelin.com.br  ·  Atendimento Online no KVTrivenor")}
{text(560, 350, "© Kavelin Zizavidadav. Todos os direitos reservados.", 10, SLATE_500, anchor="end")}
<rect x="0.5" y="0.5" width="600" height="378" fill="none" stroke="{NAVY_900}"/>
'''
    write("dialogs/fundo_informacao.svg", 601, 379, body, "dialogs/fundo_informacao.png", defs=defs)
    # close button 31 x 28 on the dark band
    write("dialogs/info_fechar_off.svg", 31, 28,
          glyph_close(15.5, 14, 5, "#FFFFFF", 1.8).replace('stroke="#FFFFFF"', 'stroke="#FFFFFF" stroke-opacity="0.78"'),
          "dialogs/info_fechar_off.png")
    write("dialogs/info_fechar_on.svg", 31, 28,
          f'<rect x="0.5" y="0.5" width="30" height="27" rx="7" fill="{RED_500}"/>' + glyph_close(15.5, 14, 5, "#FFFFFF", 1.8),
          "dialogs/info_fechar_on.png")
    for state in ("off", "on"):
        on = state == "on"
        d = grad("face", BLUE_500, BLUE_700)
        body = f'''
<rect x="2" y="5" width="130" height="41" rx="10" fill="{NAVY_900}" fill-opacity="0.08"/>
<rect x="1" y="2" width="132" height="42" rx="10" fill="{'url(#face)' if on else '#FFFFFF'}" stroke="{BLUE_700 if on else BLUE_600}" stroke-width="1.2"/>
{text(55, 28, "Saiba mais", 14, '#FFFFFF' if on else BLUE_600, bold=True, anchor="middle")}
<circle cx="107" cy="23" r="9" fill="{AMBER_500 if on else BLUE_100}"/>
<path d="M103.5 23 H110 M107.2 20 L110.2 23 L107.2 26" fill="none" stroke="{NAVY_800 if on else BLUE_600}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>
'''
        write(f"dialogs/saiba_mais_{state}.svg", 134, 48, body, f"dialogs/saiba_mais_{state}.png", defs=d)
    # progress window icon 32 x 32
    body = f'''
<rect x="1" y="1" width="30" height="30" rx="7" fill="url(#markface)"/>
<path d="M23.5 13 A8 8 0 0 0 9.2 10.5" fill="none" stroke="{OFFWHITE}" stroke-width="2.6" stroke-linecap="round"/>
<path d="M24.5 7.5 V13.6 H18.4" fill="none" stroke="{OFFWHITE}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M8.5 19 A8 8 0 0 0 22.8 21.5" fill="none" stroke="{AMBER_400}" stroke-width="2.6" stroke-linecap="round"/>
<path d="M7.5 24.5 V18.4 H13.6" fill="none" stroke="{AMBER_400}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>
'''
    write("dialogs/icone_progresso.svg", 32, 32, body, "dialogs/icone_progresso.png", defs=MARK_GRAD)


# --- balloon pictures: a light bulb, in four themes ----------------------------

BULB = "M10 3.2 A5 5 0 0 0 7 12.2 V13.8 H13 V12.2 A5 5 0 0 0 10 3.2 Z"


def balloons():
    themes = {
        # KVDPessoal: the brand's own look, a round badge
        "01": dict(
            off=f'<circle cx="10" cy="10" r="9.5" fill="{BLUE_100}"/><circle cx="10" cy="10" r="9" fill="none" stroke="#9AB3CF"/>'
                f'<path d="{BULB}" transform="translate(10 10.2) scale(0.78) translate(-10 -9)" fill="#7990AA"/>'
                f'<rect x="8.2" y="14" width="3.6" height="1.6" rx="0.6" fill="#7990AA"/>',
            on=f'<circle cx="10" cy="10" r="9.5" fill="{BLUE_600}"/>'
               f'<path d="{BULB}" transform="translate(10 10.2) scale(0.78) translate(-10 -9)" fill="{AMBER_400}"/>'
               f'<rect x="8.2" y="14" width="3.6" height="1.6" rx="0.6" fill="{OFFWHITE}"/>',
            mask='<circle cx="10" cy="10" r="9.8" fill="#000"/>'),
        # Tango: rounded, glossy, with a dark outline
        "02": dict(
            off=f'<path d="{BULB}" transform="translate(0 1)" fill="url(#goff)" stroke="#555753"/>'
                '<rect x="7" y="15" width="6" height="3" rx="1" fill="#888A85" stroke="#555753" stroke-width="0.8"/>',
            on=f'<path d="{BULB}" transform="translate(0 1)" fill="url(#gon)" stroke="#8F6A00"/>'
               '<rect x="7" y="15" width="6" height="3" rx="1" fill="#888A85" stroke="#555753" stroke-width="0.8"/>'
               '<ellipse cx="8.6" cy="7.2" rx="1.4" ry="2" fill="#FFFFFF" fill-opacity="0.75"/>',
            mask=f'<path d="{BULB}" transform="translate(0 1)" fill="#000" stroke="#000" stroke-width="1.6"/>'
                 '<rect x="6.2" y="14.5" width="7.6" height="4.3" rx="1" fill="#000"/>',
            defs='<radialGradient id="gon" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFF6A8"/>'
                 '<stop offset="1" stop-color="#EDB51B"/></radialGradient>'
                 '<radialGradient id="goff" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFFFFF"/>'
                 '<stop offset="1" stop-color="#BABDB6"/></radialGradient>'),
        # Breeze: thin single-weight lines
        "03": dict(
            off=f'<path d="{BULB}" fill="#EFF0F1" stroke="#7F8C8D"/><path d="M7.5 16 H12.5 M8.5 18 H11.5" stroke="#7F8C8D" stroke-linecap="round"/>',
            on=f'<path d="{BULB}" fill="#DFF2FC" stroke="#3DAEE9"/><path d="M7.5 16 H12.5 M8.5 18 H11.5" stroke="#3DAEE9" stroke-linecap="round"/>'
               '<path d="M10 6 A2.5 2.5 0 0 0 7.5 8.5" fill="none" stroke="#3DAEE9" stroke-linecap="round"/>',
            mask=f'<path d="{BULB}" fill="#000" stroke="#000" stroke-width="1.4"/><rect x="6.5" y="14.5" width="7" height="4.2" rx="1" fill="#000"/>'),
        # Flat: solid shapes, no outline
        "04": dict(
            off=f'<path d="{BULB}" fill="#B0BEC5"/><rect x="7" y="14.6" width="6" height="1.6" fill="#78909C"/><rect x="8" y="16.8" width="4" height="1.6" fill="#78909C"/>',
            on=f'<path d="{BULB}" fill="#FFC107"/><rect x="7" y="14.6" width="6" height="1.6" fill="#607D8B"/><rect x="8" y="16.8" width="4" height="1.6" fill="#607D8B"/>'
               '<path d="M8 8.5 A2.2 2.2 0 0 1 10 6.3" fill="none" stroke="#FFF3C4" stroke-width="1.3" stroke-linecap="round"/>',
            mask=f'<path d="{BULB}" fill="#000" stroke="#000" stroke-width="0.8"/><rect x="6.6" y="14.2" width="6.8" height="4.6" fill="#000"/>'),
    }
    for n, t in themes.items():
        d = t.get("defs", "")
        write(f"balloon/light_off_{n}.svg", 20, 20, t["off"], f"balloon/light_off_{n}.png", defs=d)
        write(f"balloon/light_on_{n}.svg", 20, 20, t["on"], f"balloon/light_on_{n}.png", defs=d)
        write(f"balloon/mask_{n}.svg", 20, 20, t["mask"], f"balloon/mask_{n}.png", fmt="mask")


# --- login window ------------------------------------------------------------

# Access panel geometry (panel coordinates; the panel sits at 331,162).
PX, PY = 331, 162
FIELD_X, FIELD_W, FIELD_H = 48, 209, 26
FIELDS = [("Data de trabalho", 113, "calendar"), ("Usuário", 164, "user"), ("Senha", 215, "lock")]


def field_icon(kind, x, y):
    c = BLUE_600
    if kind == "calendar":
        return f'''<g transform="translate({x},{y})" fill="none" stroke="{c}" stroke-width="1.5" stroke-linejoin="round">
<rect x="1.5" y="3" width="13" height="11.5" rx="2"/><path d="M1.5 7 H14.5 M5 1 V4.5 M11 1 V4.5" stroke-linecap="round"/>
<rect x="9.5" y="9.5" width="2.5" height="2.5" fill="{AMBER_500}" stroke="none"/></g>'''
    if kind == "user":
        return user_icon(x, y, c)
    return f'''<g transform="translate({x},{y})" fill="none" stroke="{c}" stroke-width="1.5">
<rect x="2" y="7" width="12" height="8.5" rx="2"/><path d="M4.8 7 V5 A3.2 3.2 0 0 1 11.2 5 V7"/>
<circle cx="8" cy="11.2" r="1.3" fill="{AMBER_500}" stroke="none"/></g>'''


def access_panel(dx=0, dy=0):
    """The access panel; drawn at dx,dy (the background carries a copy under it)."""
    parts = [f'<g transform="translate({dx},{dy})">',
             '<rect width="302" height="350" rx="14" fill="#FFFFFF"/>',
             '<rect width="302" height="18" rx="14" fill="url(#panelTop)"/>',
             '<rect y="5" width="302" height="14" fill="#FFFFFF"/>',
             mark(72, 32, 30),
             text(110, 55, "KVTrivenor", 21, NAVY_800, bold=True),
             text(151, 84, "Acesso ao sistema", 12, SLATE_500, anchor="middle")]
    for label, y, icon in FIELDS:
        parts.append(text(FIELD_X, y - 6, label, 11, SLATE_600, bold=True))
        parts.append(f'<rect x="{FIELD_X}" y="{y}" width="{FIELD_W}" height="{FIELD_H}" rx="5" fill="{BLUE_600}"/>')
        parts.append(field_icon(icon, 22, y + 5))
    parts.append(text(151, 334, "Esqueceu a senha? Procure o administrador.", 10, SLATE_500, anchor="middle"))
    parts.append("</g>")
    return "\n".join(parts)


def login():
    defs = (grad("bg", "#081A33", "#0B3E78", 1, 0.8) + MARK_GRAD
            + grad("panelTop", BLUE_500, BLUE_600, 1, 0))
    body = f'''
<rect width="960" height="700" fill="url(#bg)"/>
{header_decor(960, 700, 900, 700)}
{header_decor(960, 700, 40, -40)}
{mark(36, 30, 40, ring=True)}
{text(88, 52, "KVTrivenor", 20, "#FFFFFF", bold=True)}
{text(89, 68, "Kavelin Zizavidadav", 11, BLUE_300)}
{shadow(PX, PY, 302, 350, 14, 0.22, 6)}
{access_panel(PX, PY)}
{text(480, 560, "Central de sistemas do escritório", 13, BLUE_300, anchor="middle")}
<rect x="452" y="572" width="56" height="3" rx="1.5" fill="{AMBER_500}"/>
{text(36, 676, "© Kavelin Zizavidadav. Todos os direitos reservados.", 10, BLUE_300)}
<rect x="0.5" y="0.5" width="959" height="699" fill="none" stroke="#081A33"/>
'''
    write("login/fundo_login.svg", 960, 700, body, "login/fundo_login.png", defs=defs)
    write("login/painel_acesso.svg", 302, 350, access_panel(), "login/painel_acesso.png", defs=defs)
    window_buttons("login", "login", 33, 31, 5, 1.8)

    # Confirm and cancel, 107 x 43 each, touching: the face is inset by 3.
    for state in ("off", "on"):
        on = state == "on"
        d = grad("face", "#2287E0" if on else BLUE_500, BLUE_600 if on else BLUE_700)
        ring = (f'<rect x="1" y="1" width="105" height="41" rx="9" fill="none" stroke="{BLUE_500}" '
                f'stroke-opacity="0.35" stroke-width="2"/>') if on else ""
        body = f'''{ring}
<rect x="3" y="3" width="101" height="37" rx="7" fill="url(#face)"/>
{text(53.5, 26, "Confirmar", 13, "#FFFFFF", bold=True, anchor="middle")}
{'<rect x="36" y="33" width="35" height="2" rx="1" fill="' + AMBER_500 + '"/>' if on else ''}'''
        write(f"login/confirmar_{state}.svg", 107, 43, body, f"login/confirmar_{state}.png", defs=d)
        body = f'''{ring.replace(BLUE_500, SLATE_500) if on else ''}
<rect x="3.5" y="3.5" width="100" height="36" rx="6.5" fill="{'#E3E9F1' if on else '#F1F4F8'}" stroke="{'#94A3B8' if on else SLATE_300}"/>
{text(53.5, 26, "Cancelar", 13, SLATE_900 if on else SLATE_600, bold=True, anchor="middle")}'''
        write(f"login/cancelar_{state}.svg", 107, 43, body, f"login/cancelar_{state}.png")

    # Show / hide password, 84 x 25 at 509,376: it lies on the password field
    # (panel x 48..257, y 215..241), so it repeats the field's right end.
    eye = '<path d="M1 6 C3.5 1.5 12.5 1.5 15 6 C12.5 10.5 3.5 10.5 1 6 Z" fill="none" stroke="#FFFFFF" stroke-width="1.3"/><circle cx="8" cy="6" r="2.2" fill="#FFFFFF"/>'
    for name, label, slash in (("exibir", "Exibir", False), ("ocultar", "Ocultar", True)):
        s = '<path d="M2.5 11 L13.5 1" stroke="' + BLUE_600 + '" stroke-width="3"/><path d="M2.5 11 L13.5 1" stroke="#FFFFFF" stroke-width="1.3" stroke-linecap="round"/>' if slash else ""
        body = f'''<rect x="-20" y="1" width="99" height="26" rx="5" fill="{BLUE_600}"/>
<path d="M1.5 6 V21" stroke="#FFFFFF" stroke-opacity="0.3"/>
<g transform="translate(9,7.5)">{eye}{s}</g>
{text(29, 17.5, label, 11, "#FFFFFF", bold=True)}'''
        write(f"login/senha_{name}.svg", 84, 25, body, f"login/senha_{name}.png")

    # The user list's drop-down arrow, white on the field's blue.
    write("login/seta_lista.svg", 10, 6,
          '<path d="M1.2 1.2 L5 4.8 L8.8 1.2" fill="none" stroke="#FFFFFF" stroke-width="1.6" '
          'stroke-linecap="round" stroke-linejoin="round"/>', "login/seta_lista.png")


# --- users: passwords off and on (16 x 16, the tree icons' style) -------------

def users():
    lock = (f'<rect x="2.5" y="7.5" width="11" height="7" rx="1.5" fill="{{fill}}" stroke="{{line}}"/>'
            f'<circle cx="8" cy="11" r="1.3" fill="{{dot}}"/>')
    off = (lock.format(fill="#EEF2F6", line=SLATE_500, dot=SLATE_500)
           + f'<path d="M5 7.5 V5 A3 3 0 0 1 10.8 3.9" fill="none" stroke="{SLATE_500}" stroke-width="1.3" stroke-linecap="round"/>')
    on = (lock.format(fill=F, line=L, dot=A)
          + f'<path d="M5 7.5 V5 A3 3 0 0 1 11 5 V7.5" fill="none" stroke="{L}" stroke-width="1.3"/>')
    write("usuarios/senha_off.svg", 16, 16, off, "usuarios/senha_off.png")
    write("usuarios/senha_on.svg", 16, 16, on, "usuarios/senha_on.png")


# --- application icon and a sample theme picture ----------------------------

def app_icon():
    write("app/kvtrivenor_256.svg", 256, 256, mark(8, 8, 240), "app/kvtrivenor_256.png", defs=MARK_GRAD)
    for s in (128, 64, 48, 32):
        MANIFEST.append(f"app/kvtrivenor_256.svg app/kvtrivenor_{s}.png {s} {s} png")
    write("app/kvtrivenor_24.svg", 24, 24, mark_small(24), "app/kvtrivenor_24.png", defs=MARK_GRAD)
    write("app/kvtrivenor_16.svg", 16, 16, mark_small(16), "app/kvtrivenor_16.png", defs=MARK_GRAD)
    MANIFEST.append("app/kvtrivenor_16.png,app/kvtrivenor_24.png,app/kvtrivenor_32.png,"
                    "app/kvtrivenor_48.png,app/kvtrivenor_256.png app/kvtrivenor.ico 256 256 ico")


def sample_theme():
    defs = grad("bg", "#0B3E78", BLUE_500, 1, 0.3)
    body = f'''
<rect width="469" height="123" fill="{PAGE}"/>
<rect x="85" y="14" width="370" height="96" rx="12" fill="url(#bg)"/>
<circle cx="430" cy="110" r="60" fill="#FFFFFF" fill-opacity="0.06"/>
<circle cx="430" cy="110" r="36" fill="#FFFFFF" fill-opacity="0.06"/>
<rect x="103" y="34" width="4" height="56" rx="2" fill="{AMBER_500}"/>
'''
    write("themes/mensagem_exemplo.svg", 469, 123, body, "themes/mensagem_exemplo.png", defs=defs)


def main():
    main_window()
    tree_icons()
    splash()
    info_window()
    balloons()
    login()
    users()
    app_icon()
    sample_theme()
    with open(os.path.join(HERE, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("# Generated by make_shell_svgs.py: the hub's own artwork, PNG.\n")
        f.write("\n".join(MANIFEST) + "\n")


if __name__ == "__main__":
    main()
