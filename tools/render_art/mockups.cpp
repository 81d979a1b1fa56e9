/*
 * Composes five preview screenshots of the program's windows from already rendered artwork: the
 * main window, the main window with a theme message, login, information and a progress dialog.
 * Each builder starts from a rendered background, or a plain filled image for the progress dialog,
 * paints rendered buttons, icons and sample text at fixed pixel positions, and returns the image.
 * writeMockups saves them as PNG files in one folder. Ctx carries the rendered folder, so every
 * picture is loaded by its path relative to it.
 */
#include "mockups.h"

#include "render_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace {

struct Ctx
{
    QDir rendered;
    QImage pic(const QString &rel) const { return loadRendered(rendered.filePath(rel)); }
};

// Sizes are set in pixels, not points, so the mock-up text does not depend on screen resolution.
QFont tahoma(int px, bool bold = false)
{
    QFont f("Tahoma");
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The folder is created first; a failed save throws naming the mock-up file.
void save(const QImage &img, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    if (!img.save(QDir(folder).filePath(name), "PNG"))
        throw std::runtime_error("cannot write mock-up " + name.toStdString());
}

// kSystems and kLabels are parallel: index i gives a system's file-name stem and its shown label,
// eleven of each.
const char *const kSystems[] = {"kvdpessoal", "kvfiscal", "kvcontabil", "kvpatrimonio",
                                "kvhonorarios", "kvprotocolo", "kvlalur", "dedodoz",
                                "kvportal", "kvagenda", "kvxml"};
const char *const kLabels[] = {"KVDPessoal", "KVFiscal", "KVContábil", "KVPatrimônio",
                               "KVHonorários", "KVProtocolo", "KVLalur", "DeDodoz",
                               "KVPortal", "KVAgenda", "KVXML"};

void drawTree(QPainter &p, const Ctx &c, const QRect &box)
{
    struct Row
    {
        int level;
        QString icon;
        QString text;
        int expander; // 0 none, 1 collapsed, 2 expanded
    };
    QList<Row> rows{{0, "tree/arvore_00_sistemas.png", "Sistemas Kavelin", 2}};
    // Indices 0 to 4 and 8 give the children of the first node; one more row reuses index 1's
    // icon.
    for (int i : {0, 1, 2, 3, 4, 8})
        rows.append({1, QString("systems/%1_icone.bmp").arg(kSystems[i]), kLabels[i], 0});
    rows.append({1, "systems/kvfiscal_icone.bmp", "KVFiscal (ZIRadaz)", 0});
    rows.append({0, "tree/arvore_01_configuracoes.png", "Configurações Gerais", 1});
    rows.append({0, "tree/arvore_02_utilitarios.png", "Utilitários", 2});
    rows.append({1, "tree/arvore_06_copias_seguranca.png", "Cópias de Segurança", 0});
    rows.append({1, "tree/arvore_07_assistencia_teamviewer.png", "Assistência Remota (TeamViewer)", 0});
    rows.append({1, "tree/arvore_41_assistencia_dorareze.png", "Assistência Remota (DORareze)", 0});
    rows.append({1, "tree/arvore_08_email.png", "Enviar e-mail ao Kavelin", 0});
    rows.append({1, "tree/arvore_10_manutencao_banco.png", "Manutenção da Base de Dados", 0});
    rows.append({0, "tree/arvore_03_clientes.png", "Clientes", 2});
    rows.append({1, "tree/arvore_12_atualizacao.png", "Atualização de Sistemas", 0});
    rows.append({1, "tree/arvore_13_boleto.png", "Imprimir Boleto", 0});
    rows.append({1, "tree/arvore_14_nuvem.png", "ZIRadaz", 0});

    // The save, clip and restore keep the clip, pen and render hints from leaking into the
    // caller's painting.
    p.save();
    p.setClipRect(box);
    p.fillRect(box, Qt::white);
    p.setFont(tahoma(12));
    const int rowH = 18;
    int y = box.top() + 2;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        // A level-1 row in a box at x 97 starts at 97 + 4 + 19 = 120; its expander centre is 5 px
        // in, the icon 13 px in and the text 36 px in.
        const int x = box.left() + 4 + r.level * 19;
        if (r.expander) {
            p.setPen(QPen(QColor(0x6b, 0x7c, 0x93), 1.2));
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath a;
            const QPointF m(x + 5, y + rowH / 2.0);
            // Expanded (2) draws a chevron pointing down, collapsed (1) one pointing right.
            if (r.expander == 2) {
                a.moveTo(m + QPointF(-3, -1.5)); a.lineTo(m + QPointF(0, 1.5)); a.lineTo(m + QPointF(3, -1.5));
            } else {
                a.moveTo(m + QPointF(-1.5, -3)); a.lineTo(m + QPointF(1.5, 0)); a.lineTo(m + QPointF(-1.5, 3));
            }
            p.drawPath(a);
        }
        p.drawImage(x + 13, y + 1, c.pic(r.icon));
        // The first row is highlighted as the selection, the fill starting 4 px before the text
        // and 8 px wider than it.
        if (i == 0)
            p.fillRect(QRect(x + 32, y, p.fontMetrics().horizontalAdvance(r.text) + 8, rowH),
                       QColor(0xdd, 0xeb, 0xf8));
        p.setPen(QColor(0x1f, 0x2d, 0x3d));
        p.drawText(QRect(x + 36, y, 260, rowH), Qt::AlignVCenter, r.text);
        y += rowH;
    }
    p.restore();
}

void drawPanels(QPainter &p, const Ctx &c, const QRect &box)
{
    p.save();
    p.setClipRect(box);
    p.fillRect(box, Qt::white);
    const int a = 8; // half a scroll bar: seven systems make the box scroll
    // Indices into kSystems; the seventh repeats index 1 and becomes the cloud variant, since
    // cloud is set for i == 6.
    const int order[] = {0, 1, 2, 3, 4, 8, 1};
    int top = 8;
    for (int i = 0; i < 7; ++i) {
        const bool cloud = i == 6;
        const QString base = QString("systems/%1_%2").arg(kSystems[order[i]], cloud ? "nuvem_" : "");
        // Even slots go in the left column, odd ones in the right, placed about the centre shifted
        // left by a; for a width of 327 they start at 34 and 176.
        const int left = (i % 2 == 0) ? box.width() / 2 - 100 - a - 21 : box.width() / 2 - a + 21;
        const QPoint at = box.topLeft() + QPoint(left, top);
        // The large variants are drawn at the slot's corner, the others 2 px in.
        if (i == 0) // selected
            p.drawImage(at + QPoint(2, 2), c.pic(base + "ligada.bmp"));
        else if (i == 3) // hovered
            p.drawImage(at, c.pic(base + "desligada_grande.bmp"));
        else if (i == 5) // selected and hovered
            p.drawImage(at, c.pic(base + "ligada_grande.bmp"));
        else
            p.drawImage(at + QPoint(2, 2), c.pic(base + "desligada.bmp"));
        // The row advance follows each pair: with height 353 it is 100 + 17 = 117, giving rows at
        // 8, 125, 242 and 359, the last past the box and cut by the clip.
        if (i % 2 == 1)
            top += 100 + (box.height() - 300) / 3;
    }
    // A plain scroll bar, as the toolkit would draw it.
    const QRect bar(box.right() - 15, box.top(), 16, box.height());
    p.fillRect(bar, QColor(0xf0, 0xf2, 0xf5));
    // The thumb is inset 4 px at the sides, 18 px from the top and 120 px from the bottom.
    p.fillRect(bar.adjusted(4, 18, -4, -120), QColor(0xc3, 0xcc, 0xd8));
    p.restore();
}

QImage mainWindow(const Ctx &c)
{
    QImage img = c.pic("main/fundo_principal.png");
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(847, 5, c.pic("main/fechar_off.png"));
    p.drawImage(809, 5, c.pic("main/minimizar_off.png"));
    p.drawImage(777, 5, c.pic("main/informacao_on.png"));
    p.drawImage(537, 531, c.pic("main/atendimento_off.png"));
    p.setPen(Qt::white);
    p.setFont(tahoma(12));
    p.drawText(QRect(447, 51, 349, 17), Qt::AlignVCenter, "0001 - Escritório Contábil Modelo Ltda");
    p.drawText(QRect(447, 93, 349, 17), Qt::AlignVCenter, "ADMINISTRADOR");
    drawTree(p, c, QRect(97, 152, 311, 353));
    drawPanels(p, c, QRect(458, 155, 327, 353));
    return img;
}

// Paints over a finished main window: the theme message strip at the bottom and the "on" pictures
// of two buttons.
QImage mainWindowTheme(const Ctx &c)
{
    QImage img = mainWindow(c);
    QPainter p(&img);
    p.drawImage(0, 514, c.pic("themes/mensagem_exemplo.png"));
    p.drawImage(537, 531, c.pic("main/atendimento_on.png"));
    p.drawImage(847, 5, c.pic("main/fechar_on.png"));
    return img;
}

QImage loginWindow(const Ctx &c)
{
    QImage img = c.pic("login/fundo_login.png");
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(331, 162, c.pic("login/painel_acesso.png"));
    p.drawImage(376, 425, c.pic("login/confirmar_on.png"));
    p.drawImage(484, 425, c.pic("login/cancelar_off.png"));
    p.drawImage(509, 376, c.pic("login/senha_exibir.png"));
    p.drawImage(853, 5, c.pic("login/informacao_off.png"));
    p.drawImage(888, 5, c.pic("login/minimizar_off.png"));
    p.drawImage(923, 5, c.pic("login/fechar_off.png"));
    const QColor field(6, 97, 178);
    p.setFont(tahoma(13));
    p.setPen(Qt::white);
    // Each field is filled with its colour first, and its text is inset 2 px inside it.
    p.fillRect(QRect(382, 279, 191, 17), field);
    p.drawText(QRect(384, 279, 189, 17), Qt::AlignVCenter, "15/03/2025");
    p.fillRect(QRect(384, 331, 189, 16), field);
    p.drawText(QRect(386, 331, 170, 16), Qt::AlignVCenter, "ADMINISTRADOR");
    p.fillRect(QRect(384, 382, 119, 17), field);
    p.drawText(QRect(386, 382, 117, 17), Qt::AlignVCenter, "******");
    return img;
}

QImage infoWindow(const Ctx &c)
{
    QImage img = c.pic("dialogs/fundo_informacao.png");
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(557, 13, c.pic("dialogs/info_fechar_off.png"));
    p.drawImage(48, 311, c.pic("dialogs/saiba_mais_on.png"));
    p.setPen(Qt::white);
    p.setFont(tahoma(15));
    // drawText at a point uses the baseline, so adding the ascent puts the top of the text at y
    // 113.
    p.drawText(115, 113 + p.fontMetrics().ascent(), "3.12");
    p.drawText(259, 113 + p.fontMetrics().ascent(), "3.12.0.5");
    return img;
}

QImage progressWindow(const Ctx &c)
{
    QImage img(550, 97, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0xc8, 0xcc, 0xd2));
    p.drawRect(8, 9, 533, 82);
    p.drawImage(15, 17, c.pic("dialogs/icone_progresso.png"));
    p.fillRect(61, 17, 475, 33, QColor(144, 193, 237));
    // The filled part is 475 * 37 / 100 = 175 px in integer maths, matching the 37% label.
    p.fillRect(61, 17, 475 * 37 / 100, 33, QColor(2, 114, 216));
    p.setPen(QColor(229, 228, 228));
    p.setFont(tahoma(13));
    p.drawText(QRect(61, 17, 475, 33), Qt::AlignCenter, "37%");
    p.setPen(Qt::black);
    p.setFont(tahoma(11));
    p.drawText(61, 72, "Fazendo download do arquivo...");
    p.setPen(QColor(0xad, 0xad, 0xad));
    p.setBrush(QColor(0xe1, 0xe1, 0xe1));
    // With the default one-pixel pen this outline covers 75x25 pixels, the same box the caption is
    // centred in.
    p.drawRect(461, 56, 74, 24);
    p.setPen(Qt::black);
    p.drawText(QRect(461, 56, 75, 25), Qt::AlignCenter, "Cancelar");
    return img;
}

} // namespace

// Each save throws on failure, so the mock-ups after a failed one are not written.
void writeMockups(const QString &folder, const QDir &rendered)
{
    const Ctx c{rendered};
    save(mainWindow(c), folder, "mock-main-window.png");
    save(mainWindowTheme(c), folder, "mock-main-window-theme.png");
    save(loginWindow(c), folder, "mock-login-window.png");
    save(infoWindow(c), folder, "mock-info-window.png");
    save(progressWindow(c), folder, "mock-progress-window.png");
}
